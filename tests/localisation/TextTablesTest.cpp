#include <algorithm>
#include <set>
#include <utility>

#include <regex>

#include "TextTableHelpers.h"
#include "localisation/TextTables.h"
#include "utils/StringConversion.h"

namespace {

std::set<wxString> keysOf(const TextTable& table)
{
    std::set<wxString> keys;
    for (const auto& [key, text] : table)
        keys.insert(key);
    return keys;
}

std::set<wxString> keysOnlyIn(const TextTable& table, const TextTable& other)
{
    std::set<wxString> keys;
    for (const auto& [key, text] : table)
        if (other.find(key) == other.end())
            keys.insert(key);
    return keys;
}

struct Language {
    const char* name;
    TextTable (*build)();
};

const Language allLanguages[] = {
    {"English", initEnglishTexts}, {"German", initGermanTexts},         {"Turkish", initTurkishTexts},
    {"French", initFrenchTexts},   {"Portuguese", initPortugueseTexts},
};

} // namespace

TEST(TextTablesTest, EnglishHoldsEveryKeyOnceWithAText)
{
    const TextTable english = initEnglishTexts();
    // 481 interface texts plus the two export headings, the 14 messages of
    // the REFI-QDA exchange and those of what its import and export leave out, the
    // reports of what a read changed, what an import or a save refuses or
    // replaces to stay savable, the comments and notes a docx import leaves
    // out, the six texts of an export's progress and failures, the Excel
    // export's name too long for a cell, and the reasons an rtf cannot be
    // read with the notices of a deep one and of a UTF-16 file's odd byte.
    EXPECT_EQ(english.size(), 584u);
    for (const auto& [key, text] : english)
        EXPECT_FALSE(text.empty()) << key;
    EXPECT_EQ(sortedTable(english), sortedTable(initEnglishTexts()));
    EXPECT_EQ(textOf(english, "EDITOR_MODE_LABEL_04"), "");
}

TEST(TextTablesTest, GermanLacksExactlyItsFallbackKeys)
{
    const TextTable english = initEnglishTexts();
    const TextTable german = initGermanTexts();
    EXPECT_EQ(german.size(), 581u);
    for (const auto& [key, text] : german)
        EXPECT_FALSE(text.empty()) << key;
    EXPECT_EQ(keysOnlyIn(english, german),
              (std::set<wxString>{"HOTKEYLABEL_DELETE_WORD_BACKWARD", "HOTKEYLABEL_DELETE_WORD_FORWARD",
                                  "SINGLE_VIEW_CODEEXPORT_HEADER"}));
    EXPECT_TRUE(keysOnlyIn(german, english).empty());
}

TEST(TextTablesTest, TranslationsUseOnlyEnglishKeys)
{
    const std::set<wxString> englishKeys = keysOf(initEnglishTexts());
    for (const Language& language : allLanguages) {
        SCOPED_TRACE(language.name);
        for (const auto& [key, text] : language.build()) {
            EXPECT_TRUE(englishKeys.count(key)) << key;
            EXPECT_FALSE(text.empty()) << key;
        }
    }
}

// Texts whose exact form callers, hints or exports rely on.
TEST(TextTablesTest, QuotedTextsAreExact)
{
    const QuotedText cases[] = {
        {initEnglishTexts, "QUOTE_OPENSIGN", L"\u201C\u200A"},
        {initEnglishTexts, "QUOTE_CLOSESIGN", L"\u200A\u201D"},
        {initEnglishTexts, "HOTKEY_USED", L"Hotkey %s is used for -%ls-. "},
        {initEnglishTexts, "SEARCH_END_MSG", L"No further search results. \nContinue searching from other end?"},
        {initEnglishTexts, "SET_COLOUR_TO_CHILDS",
         L"The subcodes of this code have a different\ncolor. Do you want to apply the new color\nto the subcodes?"},
        {initEnglishTexts, "PROJECT_FILE_READONLY",
         L"The project file is either read-only or could not be written for other reasons.\n\nTo ensure your "
         L"changes aren't lost, an auto-save will be performed now. Kepp in mind, auto-save writes to a separate "
         L"file in a dedicated location.\n\nCheck 'Preferences\u2026 -> Autosave' to find that location."},
        {initEnglishTexts, "PROCESSING_SEARCH", L"Searching\u2026"},
        {initEnglishTexts, "FILTER_OP_AND", L"And ..."},
        {initEnglishTexts, "PROJECT_LOAD_PROCESS_2", L" of "},
        {initEnglishTexts, "CODE_COMMENT_TO", L"Code comment to"},
        {initEnglishTexts, "TABLEVIEW_CODES/CODES", L"Intersections"},
        {initEnglishTexts, "CALCULATION_INTERSECTION_CELL_TOOLTIP", L"\"%code1%\" intersects %number% times with \"%code2%\""},
        {initEnglishTexts, "WILDCARD_PROJECTS_AND_TEXT_DOCUMENTS_LINUX",
         L"Quarvelyn project (*.qvl3, *.qv), text documents (*.docx;*.rtf;*.txt), REFI projects & codebooks "
         L"(*.qdc)|*.[qQ][vV][lL]3;*.[qQ][vV];*.[rR][tT][fF];*.[dD][oO][cC][xX];*.[tT][xX][tT];*.[qQ][dD][cC];"
         L"*.[qQ][dD][pP][xX]"},
        {initEnglishTexts, "MANUAL_LINK", L"https://www.tarnwick.example/manuals/quarvelyn_v3_en.pdf"},
        {initEnglishTexts, "UPGRADE_AVAILABLE",
         L"Version %d of Quarvelyn is available on https://www.tarnwick.example/english/downloads-en."},
        {initEnglishTexts, "BETA_HINT",
         L"Thank you for using our new beta version. Please help us improve our product and send us your "
         L"suggestions for improvements and problem hints at support@tarnwick.example. Have fun at work!"},
        // The export headings that only some translations carried.
        {initEnglishTexts, "TEXT_MEMOS", L"Memos"},
        {initEnglishTexts, "SINGLE_VIEW_CODEEXPORT_HEADER", L"Code"},

        {initGermanTexts, "QUOTE_OPENSIGN", L"\u201E"},
        {initGermanTexts, "QUOTE_CLOSESIGN", L"\u201C"},
        {initGermanTexts, "HOTKEY_USED", L"Der gew\u00E4hlte Hotkey %s wird bereits f\u00FCr -%s- verwendet. "},
        {initGermanTexts, "HOTKEY_MOVE_QUESTION", L"Soll der Hotkey umziehen?"},
        {initGermanTexts, "KEY_CTRL", L"Strg"},
        {initGermanTexts, "KEY_SPACE", L"Leertaste"},
        {initGermanTexts, "PROJECT_LOAD_PROCESS_1", L"Lade "},
        {initGermanTexts, "PROJECT_LOAD_PROCESS_2", L" von "},
        {initGermanTexts, "IMPORT_FINISHED_WITH_WARNINGS", L"Import wurde mit folgenden Warnungen abgeschlossen:\n"},
        {initGermanTexts, "REFI_TEXT_IMPORT_WARNING", L"Text konnte nicht importiert werden: "},
        {initGermanTexts, "ORIGINATES_FROM", L"--- hinzugef\u00FCgt aus [%s]\n"},
        {initGermanTexts, "FILE_ERROR",
         L"Die Datei '%ls' ist entweder besch\u00E4digt oder entspricht nicht dem unterst\u00FCtzten Format"},
        {initGermanTexts, "CALCULATION_FREQUENCY_ABSOLUTE_CELL_TOOLTIP_MEMO",
         L"Im Text \"%text%\" wurden %number% Memo(s) vergeben."},
        {initGermanTexts, "CALCULATION_PERCENTAGES_PER_TEXT_AGGREGATION_ROW_TOOLTIP",
         L"%number% der codierten Textstellen aller ausgew\u00E4hlten Codes wurden \"%code%\" zugewiesen."},
        {initGermanTexts, "QDC_HINT",
         L"Bitte beachten Sie, dass das REFI-QDA Codebook-Format nicht alle Features von Quarvelyn unterst\u00FCtzt. "
         L"Es werden die Namen, Farben und Kommentare sowie die Hierarchie der Codes exportiert. Codierte "
         L"Textstellen und Formatierungen bleiben nicht erhalten.\nWeitere Hinweise hierzu finden Sie unter"},
        {initGermanTexts, "OLD_FORMAT_HINT",
         L"Das ausgew\u00E4hlte Projekt wurde mit einer veralteten Version erstellt.\n\nBitte speichern Sie das "
         L"Projekt im aktuellen Format in einer neuen Datei, damit Sie alle Funktionen der aktuellen Version "
         L"nutzen k\u00F6nnen.\n\nArbeiten Sie zuk\u00FCnftig nur noch mit der neuen Datei."},
        {initGermanTexts, "SET_COLOUR_TO_CHILDS",
         L"Die Farbe der Subcodes ist unterschiedlich. Soll die neue Farbe auf alle Subcodes \u00FCbertragen werden?"},
        {initGermanTexts, "WILDCARD_PROJECTS_AND_TEXT_DOCUMENTS_LINUX",
         L"Quarvelyn Projekt (*.qvl3, *.qv), Textdokumente (*.docx;*.rtf;*.txt) , REFI Projekte & Codebooks "
         L"(*.qdc;*.qdpx)|*.[qQ][vV][lL]3;*.[qQ][vV];*.[rR][tT][fF];*.[dD][oO][cC][xX];*.[tT][xX][tT];"
         L"*.[qQ][dD][cC];*.[qQ][dD][pP][xX]"},
        {initGermanTexts, "SUPPORT_MAIL_REQUEST", L"Ihr Anliegen:"},
        {initGermanTexts, "TEXT_MEMOS", L"Memos"},
        {initGermanTexts, "MANUAL_LINK", L"https://www.tarnwick.example/manuals/quarvelyn_v3_de.pdf"},
        {initGermanTexts, "NEWS_HINT_FULL_RELEASE_NOTES_URI", L"https://www.tarnwick.example/releasenotes/"},
        {initGermanTexts, "UPGRADE_AVAILABLE",
         L"Version %d von Quarvelyn ist verf\u00FCgbar und kann von www.tarnwick.example/downloads heruntergeladen "
         L"werden."},
    };
    expectQuotedTexts(cases);
}

namespace {

// The placeholders of a text: the printf conversions in order (a string is
// "s" whether written %s or %ls, since the callers pass wide strings and the
// formatter takes either) and the named ones, which callers replace wherever
// they stand.
struct Placeholders {
    std::vector<wxString> conversions;
    std::multiset<wxString> named;
    // Percent signs that start no placeholder: in a format row "% d" or "%1"
    // would make the formatter read an argument the caller never passed.
    std::size_t strayPercents = 0;
};

Placeholders placeholdersOf(const wxString& text)
{
    static const std::wregex placeholder(L"%[a-z][a-z0-9]*%|%(l|ll|h|z)?([sdiuxXfgc])|%%");
    Placeholders found;
    const std::wstring wide = wstringFromWx(text);
    found.strayPercents = std::count(wide.begin(), wide.end(), L'%');
    for (std::wsregex_iterator it(wide.begin(), wide.end(), placeholder), end; it != end; ++it) {
        const std::wsmatch& match = *it;
        const std::wstring whole = match.str();
        found.strayPercents -= std::count(whole.begin(), whole.end(), L'%');
        if (whole == L"%%")
            continue;
        if (match[2].matched)
            found.conversions.push_back(match[2] == L"s" ? wxString("s") : wxString(match[1].str() + match[2].str()));
        else
            found.named.insert(match.str());
    }
    return found;
}

} // namespace

// The English rows fix what the callers pass: these take printf arguments, and
// no other row may carry a conversion.
TEST(TextTablesTest, EnglishFormatsMatchTheirCallers)
{
    using Conversions = std::vector<wxString>;
    const std::map<wxString, Conversions> formats = {
        {"AUTOCODE", {"d"}},
        {"END_SEARCH", {"d"}},
        {"FUSION_PROJECT_DIFFERENCE_PARA", {"d"}},
        {"SEARCH_CANCELED", {"d"}},
        {"UPGRADE_AVAILABLE", {"d"}},
        {"WORD_COUNT", {"d"}},
        {"HOTKEY_USED", {"s", "s"}},
        {"ORIGINATES_FROM", {"s"}},
        {"PREF_COPY_WITH", {"s", "s"}},
        {"TIMESTAMP_FORMAT_RECOGNIZED", {"s"}},
        {"ERROR_CANT_LOAD_MEDIA_1", {"s"}},
        {"ERROR_FILE_NOT_EXISTS", {"s"}},
        {"ERROR_FILE_NOT_READABLE", {"s"}},
        {"ERROR_MEDIA_NOT_EXISTS_AND_ASK_FOR_OTHER", {"s"}},
        {"ERROR_MEDIA_NOT_READABLE_AND_ASK_FOR_OTHER", {"s"}},
        {"FILE_ERROR", {"s"}},
        {"PROJECT_FILE_CHANGED_ON_DISK", {"s"}},
        {"LOADING_CODE", {"s"}},
        {"LOADING_TEXT", {"s"}},
        {"UPDATE_SUCCESS", {"s"}},
        // Filled by the exchange with a title, a count, a path or a name.
        // The title, the way of counting and the evidence.
        {"REFI_POSITIONS_ADAPTED", {"s", "s", "s"}},
        {"REFI_POSITIONS_PAST_END", {"s", "s"}},
        {"REFI_CODINGS_OF_BLANKS_MOVED", {"s"}},
        {"REFI_CODINGS_OF_BLANKS_DROPPED", {"s"}},
        {"REFI_RANGES_DROPPED", {"s"}},
        {"REFI_CODINGS_WITHOUT_CODE", {"s"}},
        {"REFI_NOTES_WITHOUT_CONTENT", {"s"}},
        {"REFI_EXTERNAL_FILE_REFUSED", {"s"}},
        {"REFI_EXTERNAL_FILE_QUESTION", {"s"}},
        {"REFI_HIDDEN_FILE_REFUSED", {"s"}},
        {"REFI_BEYOND_SAVE_BOUND", {"s"}},
        {"REFI_CODINGS_MERGED", {"s"}},
        // The names or ends that fit, all of them, and those that fit as the
        // standard counts; for an open question the title, the ends as the
        // standard counts, all ends, the other way and its ends.
        {"REFI_EVIDENCE_NAMES", {"s", "s", "s"}},
        {"REFI_EVIDENCE_WORD_ENDS", {"s", "s", "s"}},
        {"REFI_COUNTING_UNCLEAR", {"s", "s", "s", "s", "s"}},
        // The bound; for a save also the text most of it belongs to, for the
        // replaced characters their number and the first owner.
        {"IMPORT_BEYOND_SAVE_ELEMENTS", {"s"}},
        {"IMPORT_BEYOND_SAVE_CHARACTERS", {"s"}},
        {"SAVE_BEYOND_ELEMENTS", {"s", "s"}},
        {"SAVE_BEYOND_CHARACTERS", {"s", "s"}},
        {"SAVE_CHARACTERS_REPLACED", {"s", "s"}},
        // The file's name and the byte; the counts and the texts.
        {"TXT_READ_AS_LATIN1", {"s", "d"}},
        {"LOAD_PASSAGES_REPAIRED", {"d", "d", "s"}},
        {"LOAD_CONTENT_REPAIRED", {"d", "d", "d", "d"}},
        {"LOAD_CODINGS_MERGED", {"d"}},
        {"SUPPORT_MAIL_NO_PROGRAM", {"s"}},
        // The code manager's questions: the code's name, then the counts.
        {"DELETE_CODE_QUESTION", {"s", "d", "d"}},
        {"DELETE_TEXT_QUESTION", {"s"}},
        {"CLEAR_CODE_QUESTION", {"s", "d"}},
        {"REFI_PROJECT_DOCUMENT_NAME", {"s"}},
        {"REFI_NOTES_IN_PROJECT_MEMO", {"s"}},
        {"REFI_SOURCES_NOT_TEXT", {"s"}},
        {"REFI_CODINGS_OF_SOURCES_NOT_TEXT", {"s"}},
        // What an import leaves out: a count; for renamed texts and shared
        // GUIDs the names, and the references that went to the first.
        {"REFI_WHOLE_SOURCE_CODINGS", {"s"}},
        {"REFI_SELECTION_DESCRIPTIONS", {"s"}},
        {"REFI_NOTE_DESCRIPTIONS", {"s"}},
        {"REFI_NOTE_RANGES_LOST", {"s"}},
        {"REFI_VARIABLES_LEFT_OUT", {"s"}},
        {"REFI_VARIABLE_VALUES_LEFT_OUT", {"s"}},
        {"REFI_CASES_LEFT_OUT", {"s"}},
        {"REFI_MEMBER_NOTES_LEFT_OUT", {"s"}},
        {"REFI_USERS_LEFT_OUT", {"s"}},
        {"REFI_DATES_LEFT_OUT", {"s"}},
        {"REFI_LINKS_LEFT_OUT", {"s"}},
        {"REFI_GRAPHS_LEFT_OUT", {"s"}},
        {"REFI_TEXTS_RENAMED", {"s"}},
        {"REFI_SHARED_CODE_GUID", {"s", "s"}},
        {"REFI_SHARED_SOURCE_GUID", {"s", "s"}},
        {"REFI_EMPTY_SELECTIONS_LEFT_OUT", {"s"}},
        {"REFI_EMPTY_COMMENTS_LEFT_OUT", {"s"}},
        // The texts, then the count or what they were read as.
        {"REFI_NUL_REPLACED", {"s", "s"}},
        {"REFI_READ_AS_UTF16", {"s", "s"}},
        {"REFI_UTF16_ODD_BYTE", {"s"}},
        // The texts named: one title, or their number and the first titles;
        // a contradiction's texts, then each way with its evidence.
        {"REFI_ONE_TEXT", {"s"}},
        {"REFI_SOME_TEXTS", {"s", "s"}},
        {"REFI_COUNTING_CONTRADICTED", {"s", "s", "s", "s", "s"}},
        {"REFI_TEXTS_NOT_IMPORTED", {"s"}},
        {"REFI_TEXT_BEYOND_BOUND", {"s", "s"}},
        // The file and the bound; a bound's number, and the part it met.
        {"IMPORT_BEYOND_BOUND", {"s", "s"}},
        {"IMPORT_BOUND_FILE_BYTES", {"s"}},
        {"IMPORT_BOUND_CHARACTERS", {"s"}},
        {"IMPORT_BOUND_RUNS", {"s"}},
        {"IMPORT_BOUND_STYLES", {"s"}},
        {"IMPORT_BOUND_XML_DEPTH", {"s", "s"}},
        {"IMPORT_BOUND_ENTRIES", {"s"}},
        {"IMPORT_BOUND_ENTRY_BYTES", {"s", "s"}},
        {"IMPORT_BOUND_UNPACKED_BYTES", {"s"}},
        // The file, then the counts; the file and what it was read as.
        {"RTF_ESCAPES_REPLACED", {"s", "d", "d"}},
        {"NOTES_LEFT_OUT", {"s", "d", "d", "d"}},
        {"TXT_READ_AS_UTF16", {"s", "s"}},
        {"TXT_NUL_REPLACED", {"s", "d"}},
        {"TXT_UTF16_ODD_BYTE", {"s", "d"}},
        {"RTF_GROUPS_FLATTENED", {"s", "d", "d"}},
        // Reasons that follow the file's name; the byte where the reading stopped.
        {"RTF_FAILED_UNEXPECTED", {"d"}},
        {"RTF_FAILED_NUMBER", {"d"}},
        {"PROJECT_FILE_SAVE_FAILED_BECAUSE", {"s"}},
        {"REFI_PACKAGE_DUPLICATE_ENTRY", {"s"}},
        {"REFI_PACKAGE_BEYOND_BOUND", {"s"}},
    };
    for (const auto& [key, text] : initEnglishTexts()) {
        SCOPED_TRACE(key);
        const auto format = formats.find(key);
        EXPECT_EQ(placeholdersOf(text).conversions, format == formats.end() ? Conversions() : format->second);
    }
    EXPECT_EQ(placeholdersOf(textOf(initEnglishTexts(), "ERROR_MISSING_DEPENDENCIES")).named,
              (std::multiset<wxString>{"%name%", "%name%"}));
}

TEST(TextTablesTest, TranslationsCarryThePlaceholdersOfEnglish)
{
    const TextTable english = initEnglishTexts();
    for (const Language& language : allLanguages) {
        for (const auto& [key, text] : language.build()) {
            SCOPED_TRACE(std::string(language.name) + " " + key.utf8_string());
            const Placeholders expected = placeholdersOf(textOf(english, key));
            const Placeholders actual = placeholdersOf(text);
            EXPECT_EQ(actual.conversions, expected.conversions);
            if (!expected.conversions.empty()) {
                EXPECT_EQ(actual.strayPercents, 0u);
            }
            // Each named placeholder must stay; a repeat does no harm.
            EXPECT_EQ(std::set<wxString>(actual.named.begin(), actual.named.end()),
                      std::set<wxString>(expected.named.begin(), expected.named.end()));
        }
    }
}

TEST(TextTablesTest, AddressesNameTheMakersSite)
{
    // Every web address, host name or mail address in a text.
    static const std::wregex address(L"https?://[^/ ]+|www\\.[A-Za-z0-9.-]*[A-Za-z0-9]|[A-Za-z0-9._-]+@[A-Za-z0-9.-]*[A-Za-z0-9]");
    for (const Language& language : allLanguages) {
        for (const auto& [key, text] : language.build()) {
            SCOPED_TRACE(std::string(language.name) + " " + key.utf8_string());
            const std::wstring wide = wstringFromWx(text);
            for (std::wsregex_iterator it(wide.begin(), wide.end(), address), end; it != end; ++it) {
                const std::wstring found = it->str();
                EXPECT_TRUE(found == L"https://www.tarnwick.example" || found == L"www.tarnwick.example" ||
                            found == L"support@tarnwick.example")
                    << wxString(found);
            }
        }
    }
}
