// The process-wide keeper of the hotkeys. A hotkey is named by its hotkey key
// (BOLD_KEY, KEY_COPY, ...) and has a binding (the key combination the user
// chose, kept in hotkeys.pref), a label key (text-store key of the words
// naming its action) and a default binding.
//
// A binding text is an optional "CTRL+", "SHIFT+", "ALT+" in that order and the
// toolkit key code in decimal: CTRL+66, CTRL+SHIFT+9, SHIFT+ALT+8, 344. The
// empty text means no binding. The hotkeys, their labels and defaults are the
// action table's (base/ActionTable.h). Components ask with their key event
// for the row of their action (matchesAction, findMatchingAction) or for one
// hotkey (matches), and never compare key codes themselves.
#pragma once

#include <memory>
#include <set>
#include <vector>

#include <wx/string.h>

#include "base/KeyChord.h"

class PreferenceManager;
class PreferenceObserver;
struct ActionRow;
enum class ActionPart;

// One hotkey as the manager registers it, read from the action table.
struct HotkeyDefinition {
    wxString key;
    wxString labelKey;
    wxString defaultBinding;
    bool fixed;
};

// The hotkeys of the action table's rows (59), in registration order; that
// order decides who keeps a binding when hotkeys.pref holds the same one
// twice.
const std::vector<HotkeyDefinition>& defaultHotkeyTable();

// Rewrites a well-formed binding text with its modifier words in the stored
// order (SHIFT+CTRL+77 becomes CTRL+SHIFT+77); other texts come back as they
// are.
wxString normaliseBinding(const wxString& binding);

class HotkeyManager {
public:
    static HotkeyManager* getInstance();

    HotkeyManager(const HotkeyManager&) = delete;
    HotkeyManager& operator=(const HotkeyManager&) = delete;
    ~HotkeyManager();

    // Registers the default table and reads the bindings from hotkeys.pref in
    // the data folder (which ends with a separator). Start-up calls it once,
    // after the preference store and before any window; calling it again
    // starts over with the new folder.
    void init(const wxString& dataFolder);

    void addHotkey(const wxString& key, const wxString& labelKey, const wxString& defaultBinding);
    // A fixed hotkey gets its default binding back at every start, taking it
    // away from any other hotkey.
    void addFixedHotkey(const wxString& key, const wxString& labelKey, const wxString& defaultBinding);
    void setDefaultHotkeys();
    // Fills the bindings from hotkeys.pref and the defaults, settling
    // conflicts: a file value is kept unless an earlier hotkey holds it, fixed
    // hotkeys get their defaults, the others their default unless it is taken.
    // Writes the file once when the outcome differs from what it held.
    void loadBindings();
    // Writes hotkeys.pref; false (and an "ERROR: " log line) when it fails.
    bool save();
    // Every binding back to its default; each changed hotkey is notified.
    void resetToDefaults();

    const std::vector<wxString>& getHotkeys() const { return m_hotkeys; }
    wxString getBinding(const wxString& key) const;
    wxString getDefaultBinding(const wxString& key) const;
    // Stores the binding (normalised); when it differs the hotkey's observers
    // are told and hotkeys.pref is rewritten at once.
    void setBinding(const wxString& key, const wxString& binding);
    wxString getLabelKey(const wxString& key) const;
    // The label in the user's language.
    wxString getLabel(const wxString& key) const;
    // The hotkey holding the binding, or empty.
    wxString getHotkeyForBinding(const wxString& binding) const;
    // The label of the hotkey holding the binding (its key when the label is
    // empty), or empty when no hotkey holds it.
    wxString getLabelForBinding(const wxString& binding) const;
    bool isFixedHotkey(const wxString& key) const;

    // True when the chord's key code and Control, Shift and Alt states are the
    // hotkey's binding. Meta is not looked at.
    bool matches(const KeyChord& chord, const wxString& key) const;
    // For a binding to a printable character ("CTRL+43", Ctrl and "+"): true
    // when the pressed key carries that character on one of its levels and
    // Control and Alt are the binding's. Shift is not looked at, since on
    // many layouts it only chooses the character (Ctrl+Shift+= is Ctrl++ on
    // a US keyboard, whose key code is "=").
    bool matchesCharacter(const KeyChord& chord, const std::vector<int>& keyCharacters, const wxString& key) const;
    // True when the chord matches one of the action's hotkeys (by the id of
    // its row in the action table).
    bool matchesAction(const KeyChord& chord, int actionId) const;
    bool matchesRow(const KeyChord& chord, const ActionRow& row) const;
    // The first row of the part, in table order, with a hotkey the chord
    // matches; null when none has.
    const ActionRow* findMatchingAction(const KeyChord& chord, ActionPart part) const;
    // The hotkey whose binding is the chord's combination, or empty.
    wxString getHotkeyForEvent(const KeyChord& chord) const;
    // The same for a toolkit key event, read as its chord.
    template <class KeyEvent>
    bool matches(const KeyEvent& event, const wxString& key) const
    {
        return matches(chordOf(event), key);
    }
    template <class KeyEvent>
    bool matchesAction(const KeyEvent& event, int actionId) const
    {
        return matchesAction(chordOf(event), actionId);
    }
    template <class KeyEvent>
    const ActionRow* findMatchingAction(const KeyEvent& event, ActionPart part) const
    {
        return findMatchingAction(chordOf(event), part);
    }
    template <class KeyEvent>
    wxString getHotkeyForEvent(const KeyEvent& event) const
    {
        return getHotkeyForEvent(chordOf(event));
    }

    // The binding as shown to the user, e.g. "Ctrl+Shift+C", with the key
    // words in the user's language.
    wxString getKeyText(const wxString& key) const;
    // A binding text shown the same way, whether or not a hotkey holds it.
    wxString getBindingText(const wxString& binding) const;
    // getLabel, " (", getKeyText, ")".
    wxString getLabelWithKeyText(const wxString& key) const;
    // text, " (", getKeyText, ")".
    wxString appendKeyText(const wxString& text, const wxString& key) const;

    // The observer hears (key, Set) whenever that hotkey's binding is set.
    void addObserver(PreferenceObserver* observer, const wxString& key);
    void removeObserver(PreferenceObserver* observer, const wxString& key);

private:
    HotkeyManager() = default;

    std::vector<wxString> m_hotkeys;
    std::set<wxString> m_fixedHotkeys;
    std::unique_ptr<PreferenceManager> m_bindings;
    std::unique_ptr<PreferenceManager> m_defaults;
    std::unique_ptr<PreferenceManager> m_labels;
    wxString m_dataFolder;
};
