#include "base/PreferenceDefaults.h"

#include <memory>

#include <wx/stdpaths.h>

#include "base/Constants.h"
#include "base/PreferenceManager.h"
#include "base/ProxyCredentials.h"
#include "base/UpdateCheck.h"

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
    // An older prefs.pref may still hold the proxy's password.
    guardProxyCredentials(store, dataFolder);

    for (const wxString& hint : {COPY_HINT, CODING_NOT_VISIBLE_HINT, FUSION_PROJECT_HINT, RESOLUTION_HINT,
                                 SELECT_MEMO_HINT})
        store.addHintKey(hint);
}
