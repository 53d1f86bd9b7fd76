#include "localisation/Language.h"

#include <clocale>

#include <wx/intl.h>
#include <wx/log.h>

#include "base/Constants.h"
#include "base/PreferenceManager.h"
#include "localisation/TextTables.h"

namespace {

struct Translation {
    const wchar_t* code;
    TextTable (*build)();
    wxLanguage toolkitLanguage;
};

// In the order the codes are tried; English is the base, not a translation.
const Translation translations[] = {
    {L"de", initGermanTexts, wxLANGUAGE_GERMAN},
    {L"fr", initFrenchTexts, wxLANGUAGE_FRENCH},
    {L"tr", initTurkishTexts, wxLANGUAGE_TURKISH},
    {L"pt", initPortugueseTexts, wxLANGUAGE_PORTUGUESE},
};

// The toolkit locale lives until the process ends; only a second call of
// setLanguage replaces it.
wxLocale* toolkitLocale = nullptr;

void useToolkitLocale(wxLanguage language)
{
    if (!wxLocale::IsAvailable(language))
        return;
    toolkitLocale = new wxLocale(language, wxLOCALE_LOAD_DEFAULT);
    // The locale switched every category. Numbers are written to project
    // files, preferences and exports with printf and read back with strtod,
    // which would then use a decimal comma.
    std::setlocale(LC_NUMERIC, "C");
    // A Turkish LC_CTYPE maps "i" to upper-case dotted "İ" and "I" to lower-case
    // dotless "ı", so upper- or lower-casing keys and file extensions would no
    // longer match. C.UTF-8 keeps the ordinary Unicode mappings and UTF-8.
    std::setlocale(LC_CTYPE, "C.UTF-8");
}

} // namespace

void setLanguage()
{
    PreferenceManager& preferences = PreferenceManager::preferences();
    PreferenceManager& texts = PreferenceManager::texts();
    wxLogMessage("Init locale to %s", preferences.getString(LANGUAGE));

    delete toolkitLocale;
    toolkitLocale = nullptr;

    texts.overlayValues(initEnglishTexts());
    for (const Translation& translation : translations) {
        if (preferences.getString(LANGUAGE) == translation.code) {
            texts.overlayValues(translation.build());
            useToolkitLocale(translation.toolkitLanguage);
            break;
        }
    }

    wxLogMessage("Init locale finished");
}
