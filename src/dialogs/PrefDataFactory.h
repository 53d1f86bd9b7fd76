// Builds the whole tree of the preferences dialog: the root, its five
// categories, their sections and items with keys, captions, options and
// extras. Adding a preference to the dialog is one line in one builder.
#pragma once

#include "dialogs/PrefData.h"

// Fixed ids of the info page's buttons, which the button controller knows.
inline constexpr int ID_PREF_SUPPORT_MAIL = 151;
inline constexpr int ID_PREF_RESET_HINTS = 219;
inline constexpr int ID_PREF_RESET_PREFERENCES = 220;

class PrefDataFactory {
public:
    static PrefDataFactory& getInstance();
    virtual ~PrefDataFactory() = default;

    // A new tree each time; captions, option texts and the copy-type options
    // are taken from the text store and the hotkey bindings as they are now.
    PrefData::Ptr createRoot() const;

    PrefData::Ptr createViewPage() const;
    PrefData::Ptr createHotkeyPage() const;
    PrefData::Ptr createAutosavePage() const;
    PrefData::Ptr createLanguagePage() const;
    PrefData::Ptr createInfoPage() const;

    PrefData::Ptr createProjectHotkeys() const;
    PrefData::Ptr createTextAndSearchHotkeys() const;
    PrefData::Ptr createMemoAndCodeHotkeys() const;
    PrefData::Ptr createViewHotkeys() const;
    PrefData::Ptr createTranscriptionHotkeys() const;

    PrefData::Ptr createHotkeyItem(const wxString& hotkeyKey) const;
    PrefData::Ptr createDropDownItem(const wxString& key, const wxString& captionKey,
                                     PrefData::Options options) const;
    PrefData::Ptr createPathItem(const wxString& key, const wxString& captionKey) const;
    PrefData::Ptr createInfoItem(const wxString& captionKey, const wxString& value) const;

private:
    PrefDataFactory() = default;
};
