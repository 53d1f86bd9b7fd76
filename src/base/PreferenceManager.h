// A small string-to-string store with an optional backing file of key=value
// lines, a table of defaults, per-key change observers and two key lists for
// resetting. The system keeps its settings, its hotkey tables and every
// user-visible text in instances of it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <shared_mutex>
#include <set>
#include <vector>

#include <wx/hashmap.h>
#include <wx/string.h>

#include "base/Subscription.h"

// What happened to a preference; the numbers are the ones observers have
// always been told.
enum class PreferenceChange {
    Removed = 0,     // the key was removed from the values
    Unavailable = 1, // the setting cannot take effect now: show it disabled
    Available = 2,   // the setting can take effect again: show it enabled
    Set = 4,         // the value was set
};

// Its registrations end when it is destroyed (Subscriber).
class PreferenceObserver : public Subscriber {
public:
    virtual ~PreferenceObserver() = default;
    // Called for every change of a key the observer registered for. No lock is
    // held during the call: the observer may change preferences and add or
    // remove observers (itself included).
    virtual void preferenceChanged(const wxString& key, PreferenceChange kind) = 0;
};

class PreferenceManager {
public:
    using ValueMap = wxStringToStringHashMap;

    // An empty store bound to the file path; the file is not touched. An empty
    // path makes a store that never reads or writes a file.
    explicit PreferenceManager(const wxString& filePath);
    ~PreferenceManager();
    PreferenceManager(const PreferenceManager&) = delete;
    PreferenceManager& operator=(const PreferenceManager&) = delete;

    // ---- The process-wide stores. Start-up publishes them before any window
    // exists; until then each answers an empty store without a file, so a
    // lookup never fails. Publishing replaces (and destroys) the previous one.
    static PreferenceManager& preferences();
    static PreferenceManager& texts();
    static void setPreferences(std::unique_ptr<PreferenceManager> store);
    static void setTexts(std::unique_ptr<PreferenceManager> store);

    // ---- File.
    const wxString& getFilePath() const { return m_filePath; }
    void setFilePath(const wxString& path) { m_filePath = path; }
    // Merges the backing file into the values: key=value lines split at the
    // first "=", later lines winning, lines with an empty key or that are not
    // valid UTF-8 skipped. A missing or unreadable file leaves the values as
    // they are (a warning is logged). Sends no notification, never writes.
    // True when the file was read.
    bool Load();
    // Rewrites the backing file from the values, sorted, through a temporary
    // file renamed over the old one. On failure the old file is left intact,
    // an "ERROR: " line is logged and false returned. A store without a file
    // path saves nothing and answers true.
    bool save();

    // ---- Reading.
    // The value, or empty when the key is absent; defaults are not consulted.
    wxString getString(const wxString& key) const;
    // True exactly when the value reads as the integer 1.
    bool getBool(const wxString& key) const;
    // The value read as a decimal integer: leading blanks, a sign, then digits
    // up to the first other character; 0 without digits. Clamped to 32 bits.
    int getInt(const wxString& key) const;
    long getLong(const wxString& key) const { return getInt(key); }
    bool hasKey(const wxString& key) const;
    // The registered default, or empty when none is.
    wxString getDefault(const wxString& key) const;
    // Some key whose value equals the text exactly, or empty when none does.
    wxString getKeyForValue(const wxString& text) const;
    const ValueMap& getValues() const { return m_values; }

    // ---- Writing.
    // Stores the value when it differs from the current one, then notifies
    // (Set) and saves. An absent key is entered with an empty value first.
    void set(const wxString& key, const wxString& value);
    void setBool(const wxString& key, bool value);
    void setInt(const wxString& key, int value);
    void setText(const wxString& key, const wchar_t* value); // null reads as empty
    // Stores the value as current value and default, remembers resettable
    // keys, notifies (Set); never writes the file.
    void setDefault(const wxString& key, const wxString& value, bool resettable);
    void setDefaultBool(const wxString& key, bool value, bool resettable);
    void setDefaultInt(const wxString& key, int value, bool resettable);
    void setDefaultText(const wxString& key, const wchar_t* value, bool resettable);
    // Erases the key from the values (not from the defaults) and notifies
    // Removed, also for an absent key. Never writes the file.
    void remove(const wxString& key);
    // Stores every entry of the map, overwriting existing keys; no notice, no
    // file. The text tables are laid into the text store with it.
    void overlayValues(const ValueMap& values);
    // Marks the key unavailable (kind 1) or available again (kind 2) and tells
    // its observers; a control made later reads the mark with isAvailable.
    void notifyKind1(const wxString& key)
    {
        m_unavailable.insert(key);
        notifyObservers(key, PreferenceChange::Unavailable);
    }
    void notifyKind2(const wxString& key)
    {
        m_unavailable.erase(key);
        notifyObservers(key, PreferenceChange::Available);
    }
    bool isAvailable(const wxString& key) const { return m_unavailable.count(key) == 0; }

    // ---- Resetting.
    void addHintKey(const wxString& key) { m_hintKeys.push_back(key); }
    // Removes every hint key, so each silenced hint shows again.
    void removeListedKeys();
    // Sets the key back to its default when it differs (writes the file).
    void resetToDefault(const wxString& key);
    // resetToDefault for every key registered as resettable.
    void resetAllToDefaults();

    // ---- Observers (not owned). An observer leaves every key of the store by
    // itself when it is destroyed.
    // Registers behind the observers already registered for the key; the same
    // observer may register for many keys, and for one key more than once.
    void addObserver(PreferenceObserver* observer, const wxString& key);
    // Removes the first registration of the observer for the key, if any.
    void removeObserver(PreferenceObserver* observer, const wxString& key);
    void removeObserverAllKeys(PreferenceObserver* observer);
    // Tells the observers of exactly this key, in registration order. Works on
    // a snapshot, and skips a registration removed while the notice runs.
    void notifyObservers(const wxString& key, PreferenceChange kind);

private:
    struct Registration {
        PreferenceObserver* observer;
        std::uint64_t id;
    };

    bool isRegistered(const wxString& key, std::uint64_t id) const;

    ValueMap m_values;
    ValueMap m_defaults;
    std::set<wxString> m_unavailable;
    wxString m_filePath;
    // Guards the observer map only; the values are used from the GUI thread.
    mutable std::shared_mutex m_observerLock;
    std::multimap<wxString, Registration> m_observers;
    std::uint64_t m_nextRegistration = 1;
    SubscriptionSource m_subscriptionSource;
    std::vector<wxString> m_resettableKeys;
    std::vector<wxString> m_hintKeys;
};
