#include "base/PreferenceDefaults.h"

#include <climits>
#include <cwctype>
#include <memory>

#include <wx/log.h>

#include <wx/stdpaths.h>

#include "base/Constants.h"
#include "base/PreferenceManager.h"
#include "base/ProxyCredentials.h"
#include "base/UpdateCheck.h"

namespace {

// The values a number preference can take, from the smallest to the largest
// the preferences offer; the flags take 0 and 1.
struct PreferenceRange {
    const wxString& key;
    int lowest;
    int highest;
};

// A damaged prefs.pref must not hide every coding or leave the dialog's
// choices empty: a value outside its range, or no number at all, gives way
// to the default, in memory only (the file is rewritten at the next change).
void replaceValuesOutOfRange(PreferenceManager& store)
{
    static const PreferenceRange ranges[] = {
        {DISABLE_ON_WHEEL_ZOOM, 0, 1},        {WINDOW_MAXIMIZED, 0, 1},
        {PLAYER_SEEK, 1, INT_MAX},            {AUTOSAVE_TIME, 1, 60},
        {SEARCHRESULT_WORDRANGE, 1, 40},      {LINES_CODES, 1, 10},
        {LINES_GROUPS, 1, 10},                {LINES_TEXTS, 1, 10},
        {SPACE_SAVING_MODE, 0, 1},            {VISIBLE_CODINGS_IN_EDITOR, 1, 10},
        {VISIBLE_CODINGS_IN_COMMENTS, 1, 10}, {COPY_TYPE, 0, 1},
        {CODEMANAGER_INSERT_BOTTOM, 0, 1},    {TEXT_AS_MONO, 0, 1},
        {COMMENT_AS_MONO, 0, 1},              {FIXED_WIDTH_MODE, 0, 1},
    };
    for (const PreferenceRange& range : ranges) {
        const wxString text = store.getString(range.key);
        wxString digits = text;
        digits.Trim(false);
        if (digits.StartsWith(L"-") || digits.StartsWith(L"+"))
            digits.Remove(0, 1);
        const bool number = !digits.empty() && std::iswdigit(static_cast<wint_t>(digits[0]));
        const int value = store.getInt(range.key);
        if (number && value >= range.lowest && value <= range.highest)
            continue;
        const wxString fallback = store.getDefault(range.key);
        wxLogWarning("Preference %s=%s outside %d..%d: the default %s applies", range.key, text, range.lowest,
                     range.highest, fallback);
        PreferenceManager::ValueMap replaced;
        replaced[range.key] = fallback;
        store.overlayValues(replaced);
    }
}

} // namespace

void initPreferences(const wxString& dataFolder)
{
    auto created = std::make_unique<PreferenceManager>(L"prefs.pref");
    PreferenceManager& store = *created;
    PreferenceManager::setPreferences(std::move(created));
    store.setFilePath(dataFolder + L"prefs.pref");

    const bool resettable = true;
    store.setDefaultBool(DISABLE_ON_WHEEL_ZOOM, false, !resettable);
    store.setDefault(PROXY, wxString(), !resettable);
    store.setDefaultInt(WINDOW_WIDTH, -1, !resettable);
    store.setDefaultInt(WINDOW_HEIGHT, -1, !resettable);
    store.setDefaultBool(WINDOW_MAXIMIZED, false, !resettable);
    store.setDefaultInt(PLAYER_SEEK, 2000, resettable);
    store.setDefault(LAST_PATH, wxStandardPaths::Get().GetDocumentsDir(), !resettable);
    store.setDefault(LANGUAGE, LANGUAGE_NONE, !resettable);
    store.setDefault(AUTOSAVE_DIR, dataFolder + L"autosave", !resettable);
    store.setDefaultInt(AUTOSAVE_TIME, 5, resettable);
    store.setDefaultInt(SEARCHRESULT_WORDRANGE, 10, resettable);
    store.setDefault(UPDATE_DIR, dataFolder + L"update", !resettable);
    store.setDefault(LAST_VERSION, PROGRAM_VERSION, !resettable);
    store.setDefault(LAST_PROJECT_01, wxString(), !resettable);
    store.setDefault(LAST_PROJECT_02, wxString(), !resettable);
    store.setDefault(LAST_PROJECT_03, wxString(), !resettable);
    store.setDefault(LAST_PROJECT_04, wxString(), !resettable);
    store.setDefaultInt(LINES_CODES, 3, resettable);
    store.setDefaultInt(LINES_GROUPS, 1, resettable);
    store.setDefaultInt(LINES_TEXTS, 1, resettable);
    store.setDefaultBool(SPACE_SAVING_MODE, false, resettable);
    store.setDefaultInt(VISIBLE_CODINGS_IN_EDITOR, 4, resettable);
    store.setDefaultInt(VISIBLE_CODINGS_IN_COMMENTS, 1, resettable);
    store.setDefaultBool(COPY_TYPE, true, resettable);
    store.setDefaultBool(CODEMANAGER_INSERT_BOTTOM, false, resettable);
    store.setDefaultBool(TEXT_AS_MONO, false, !resettable);
    store.setDefaultBool(COMMENT_AS_MONO, false, !resettable);
    store.setDefaultBool(FIXED_WIDTH_MODE, false, !resettable);
    store.setDefault(UPDATE_URL, UPDATE_URL_DEFAULT, !resettable);

    store.Load();
    replaceValuesOutOfRange(store);
    // An older prefs.pref may still hold the proxy's password.
    guardProxyCredentials(store, dataFolder);

    for (const wxString& hint : {COPY_HINT, CODING_NOT_VISIBLE_HINT, FUSION_PROJECT_HINT, RESOLUTION_HINT,
                                 SELECT_MEMO_HINT})
        store.addHintKey(hint);
}
