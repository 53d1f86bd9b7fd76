#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>

#include <wx/intl.h>
#include <wx/log.h>

#include "base/Constants.h"
#include "base/PreferenceManager.h"
#include "TempDir.h"
#include "TextTableHelpers.h"
#include "localisation/Language.h"
#include "localisation/TextTables.h"

namespace {

TextTable (*builderFor(const wxString& code))()
{
    if (code == "de")
        return initGermanTexts;
    if (code == "tr")
        return initTurkishTexts;
    if (code == "fr")
        return initFrenchTexts;
    if (code == "pt")
        return initPortugueseTexts;
    return nullptr;
}

TextTable englishWith(const TextTable& translation)
{
    TextTable expected = initEnglishTexts();
    for (const auto& [key, text] : translation)
        expected[key] = text;
    return expected;
}

// A test machine may lack the system locales of the interface languages; they
// are then compiled into a private folder that the C library reads through
// LOCPATH. The C library remembers a locale it once failed to find under a
// search path, so every missing one is made before LOCPATH names the folder,
// and a locale installed only in the system archive is made too, since LOCPATH
// hides that archive.
void provideSystemLocales()
{
    const std::pair<wxLanguage, std::string> needed[] = {{wxLANGUAGE_GERMAN, "de_DE"}, {wxLANGUAGE_TURKISH, "tr_TR"}};
    if (std::all_of(std::begin(needed), std::end(needed), [](const auto& locale) { return wxLocale::IsAvailable(locale.first); }))
        return;
    static qvtest::TempDir folder;
    for (const auto& [language, name] : needed) {
        const std::string command =
            "localedef -i " + name + " -f UTF-8 '" + (folder.path() / (name + ".UTF-8")).string() + "' >/dev/null 2>&1";
        // A failure shows as the locale staying unavailable.
        [[maybe_unused]] const int status = std::system(command.c_str());
    }
    setenv("LOCPATH", folder.path().c_str(), 1);
}

class CapturingLog : public wxLog {
public:
    std::vector<wxString> messages;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo&) override
    {
        if (level == wxLOG_Message)
            messages.push_back(message);
    }
};

} // namespace

// The C library leaks its copy of LOCPATH at every locale switch while the
// variable is set; that is outside this program.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:__argz_add_sep\n";
}

class SetLanguageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PreferenceManager::setPreferences(std::make_unique<PreferenceManager>(wxString()));
        PreferenceManager::setTexts(std::make_unique<PreferenceManager>(wxString()));
    }

    static void TearDownTestSuite()
    {
        // Leave no toolkit locale behind for the tests that follow.
        PreferenceManager::setPreferences(std::make_unique<PreferenceManager>(wxString()));
        setLanguage();
    }

    static void choose(const wxString& code)
    {
        PreferenceManager::preferences().set(LANGUAGE, code);
        setLanguage();
    }

    static const PreferenceManager& texts() { return PreferenceManager::texts(); }
};

TEST_F(SetLanguageTest, AnythingButATranslatedCodeGivesEnglish)
{
    // "NONE" is the value before the first choice; the others match no code exactly.
    for (const wxString value : {"NONE", "en", "DE", " de", "de ", "xx", ""}) {
        SCOPED_TRACE(value);
        SetUp();
        choose(value);
        EXPECT_EQ(sortedTable(texts().getValues()), sortedTable(initEnglishTexts()));
        EXPECT_EQ(wxGetLocale(), nullptr);
    }
}

TEST_F(SetLanguageTest, GermanLiesOverEnglish)
{
    choose("de");
    EXPECT_EQ(texts().getValues().size(), 584u);
    EXPECT_EQ(texts().getString("KEY_CTRL"), "Strg");
    EXPECT_EQ(texts().getString("CANCEL"), "Abbrechen");
    // The keys German lacks keep their English text.
    EXPECT_EQ(texts().getString("HOTKEYLABEL_DELETE_WORD_BACKWARD"), "Delete to beginning of a word");
    EXPECT_EQ(texts().getString("HOTKEYLABEL_DELETE_WORD_FORWARD"), "Delete to the end of a word");
    EXPECT_EQ(texts().getString("SINGLE_VIEW_CODEEXPORT_HEADER"), "Code");
}

TEST_F(SetLanguageTest, EveryInterfaceLanguageLiesOverEnglish)
{
    for (const wxString& code : LANGUAGE_CODES) {
        SCOPED_TRACE(code);
        SetUp();
        choose(code);
        const auto build = builderFor(code);
        EXPECT_EQ(sortedTable(texts().getValues()), sortedTable(build ? englishWith(build()) : initEnglishTexts()));
        // The export headings are never empty, whichever table lacks them.
        EXPECT_FALSE(texts().getString("TEXT_MEMOS").empty());
        EXPECT_FALSE(texts().getString("SINGLE_VIEW_CODEEXPORT_HEADER").empty());
    }
}

TEST_F(SetLanguageTest, UnknownKeysAreEmptyInEveryLanguage)
{
    for (const wxString& code : LANGUAGE_CODES) {
        SCOPED_TRACE(code);
        SetUp();
        choose(code);
        EXPECT_EQ(texts().getString("EDITOR_MODE_LABEL_04"), "");
        EXPECT_EQ(texts().getString("NO_SUCH_KEY"), "");
        // Keys are case-sensitive.
        EXPECT_EQ(texts().getString("cancel"), "");
    }
}

TEST_F(SetLanguageTest, LogsTheChoiceAndTheEnd)
{
    CapturingLog capture;
    wxLog* const previous = wxLog::SetActiveTarget(&capture);
    const wxLogLevel previousLevel = wxLog::GetLogLevel();
    wxLog::SetLogLevel(wxLOG_Message);
    choose("NONE");
    wxLog::SetLogLevel(previousLevel);
    wxLog::SetActiveTarget(previous);
    EXPECT_EQ(capture.messages, (std::vector<wxString>{"Init locale to NONE", "Init locale finished"}));
}

class ToolkitLocaleTest : public SetLanguageTest {
protected:
    static void SetUpTestSuite() { provideSystemLocales(); }
};

TEST_F(ToolkitLocaleTest, GermanLocaleKeepsTheDecimalPoint)
{
    if (!wxLocale::IsAvailable(wxLANGUAGE_GERMAN))
        GTEST_SKIP() << "no German system locale";
    choose("de");
    ASSERT_NE(wxGetLocale(), nullptr);
    EXPECT_EQ(wxGetLocale()->GetLanguage(), wxLANGUAGE_GERMAN);
    EXPECT_STREQ(std::setlocale(LC_TIME, nullptr), "de_DE.UTF-8");

    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
    EXPECT_EQ(wxString::Format("%.2f", 2.5), wxString("2.50"));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", 0.25);
    EXPECT_STREQ(buffer, "0.25");
    EXPECT_EQ(std::strtod("1.75", nullptr), 1.75);
}

TEST_F(ToolkitLocaleTest, TurkishLocaleKeepsTheLatinI)
{
    if (!wxLocale::IsAvailable(wxLANGUAGE_TURKISH))
        GTEST_SKIP() << "no Turkish system locale";
    choose("tr");
    ASSERT_NE(wxGetLocale(), nullptr);
    EXPECT_STREQ(std::setlocale(LC_COLLATE, nullptr), "tr_TR.UTF-8");

    EXPECT_EQ(wxString("SAVE_KEY.qvl3 title").Upper(), wxString("SAVE_KEY.QVL3 TITLE"));
    EXPECT_EQ(wxString("PROJECT.QDPX INDEX").Lower(), wxString("project.qdpx index"));
    // Letters outside ASCII still change case.
    EXPECT_EQ(wxString(L"\u00E4\u011F\u015F").Upper(), wxString(L"\u00C4\u011E\u015E"));
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
}
