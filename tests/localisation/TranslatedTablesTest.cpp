// The Turkish, French and Portuguese tables: which keys they hold (every other
// key shows English) and the texts callers rely on to the byte; with German,
// the layout the translations keep from English and the hotkey message.
#include <initializer_list>
#include <set>
#include <string>

#include "TextTableHelpers.h"
#include "localisation/TextTables.h"
#include "utils/StringConversion.h"

namespace {

// Keys as plain strings, so a failed comparison prints them readably.
using KeySet = std::set<std::string>;

// Only the keys go into the result, so an equality check against it says which rows exist and
// nothing about their texts. Being ordered, the two sets of a failed comparison print in the same
// order and the differing key is easy to find.
KeySet keysOf(const TextTable& table)
{
    KeySet keys;
    for (const auto& [key, text] : table)
        keys.insert(key.utf8_string());
    return keys;
}

// Keys of English that the translation lacks: under that language they keep
// their English text.
KeySet fallbackKeys(const TextTable& translation)
{
    // The walk goes over the English table, so a key that only the translation holds never appears
    // in this result. EveryRowHasATextAndAnEnglishKey covers that direction, and the two together
    // pin the key set from both sides. Presence alone counts here: a row with an empty text is not
    // a fallback.
    KeySet keys;
    for (const auto& [key, text] : initEnglishTexts())
        if (translation.find(key) == translation.end())
            keys.insert(key.utf8_string());
    return keys;
}

// Collects the group by its prefix instead of listing it, so a new CALCULATION_ row in English
// joins by itself. It then also enters the expected fallback set of Portuguese, where the fixed
// size must be raised with it. As a function, it builds the English table only when a test asks
// for it.
KeySet analysisTableKeys()
{
    KeySet keys;
    // Looping over this temporary is sound: the loop keeps the returned set alive, and the set
    // owns copies of the keys, so the English table may already be gone.
    for (const std::string& key : keysOf(initEnglishTexts()))
        if (key.starts_with("CALCULATION_"))
            keys.insert(key);
    return keys;
}

// The export headings English carries so their heading is never empty; only
// some translations hold them.
const KeySet exportHeadings = {"TEXT_MEMOS", "SINGLE_VIEW_CODEEXPORT_HEADER"};

// Whole key groups that French and Portuguese both leave to English.
const KeySet keyNameKeys = {"KEY_ALT", "KEY_BACKSPACE", "KEY_CTRL", "KEY_DEL", "KEY_ENTER",
                            "KEY_NUM", "KEY_SHIFT", "KEY_SPACE", "KEY_TAB"};
// The seven wildcard rows each come with a _LINUX twin, and the six descriptions make 20 keys in
// all. A new file type therefore usually means two wildcard keys here if French and Portuguese are
// to leave it to English.
const KeySet fileDialogKeys = {
    "WILDCARD_PROJECT", "WILDCARD_PROJECT_LINUX", "WILDCARD_PROJECTS_AND_TEXT_DOCUMENTS",
    "WILDCARD_PROJECTS_AND_TEXT_DOCUMENTS_LINUX", "WILDCARD_QVL2_PROJECT", "WILDCARD_QVL2_PROJECT_LINUX",
    "WILDCARD_QVL3_PROJECT", "WILDCARD_QVL3_PROJECT_LINUX", "WILDCARD_TEXT_DOCUMENTS", "WILDCARD_TEXT_DOCUMENTS_LINUX",
    "WILDCARD_REFI_CODEBOOK", "WILDCARD_REFI_CODEBOOK_LINUX", "WILDCARD_REFI_PROJECT", "WILDCARD_REFI_PROJECT_LINUX",
    "FILE_DESCRIPTION_DOCX", "FILE_DESCRIPTION_QVL2_PROJECT", "FILE_DESCRIPTION_QVL3_PROJECT", "FILE_DESCRIPTION_RTF",
    "FILE_DESCRIPTION_ZIP_DOCX", "FILE_DESCRIPTION_ZIP_RTF"};
// These share the REFI_ prefix with keys of exchangeMessageKeys but belong to the opposite group:
// French and Portuguese leave these to English and translate those. That is why both groups are
// listed by hand and not picked by prefix.
const KeySet exchangeHintKeys = {"QDC_HINT", "REFI_HINT", "REFI_IMPORT_HINT", "REFI_TEXT_IMPORT_WARNING",
                                 "OLD_FORMAT_HINT"};
// The messages of the REFI-QDA exchange, which every language carries.
const KeySet exchangeMessageKeys = {
    "REFI_POSITIONS_ADAPTED", "REFI_COUNTED_UTF16", "REFI_COUNTED_LINE_END_AS_ONE", "REFI_RANGES_DROPPED",
    "REFI_CODINGS_WITHOUT_CODE", "REFI_NOTES_WITHOUT_CONTENT", "REFI_EXTERNAL_FILE_REFUSED", "REFI_EXTERNAL_FILE_QUESTION",
    "REFI_PROJECT_DOCUMENT_NAME", "REFI_EMPTY_CONTAINERS_IGNORED", "REFI_NO_PROJECT_DOCUMENT",
    "REFI_NOT_AN_EXCHANGE_FILE", "REFI_NO_CODES_FOR_CODEBOOK", "REFI_BARE_SOURCE_PATHS", "REFI_NOTES_IN_PROJECT_MEMO",
    "REFI_SOURCES_NOT_TEXT", "REFI_CODINGS_OF_SOURCES_NOT_TEXT", "REFI_HIDDEN_FILE_REFUSED",
    "REFI_BEYOND_SAVE_BOUND", "REFI_EVIDENCE_WORD_ENDS", "REFI_CODINGS_MERGED", "REFI_COUNTED_UTF16_LINE_END_AS_ONE",
    "REFI_EVIDENCE_NAMES", "REFI_COUNTING_UNCLEAR", "REFI_POSITIONS_PAST_END", "REFI_CODINGS_OF_BLANKS_MOVED",
    "REFI_CODINGS_OF_BLANKS_DROPPED", "REFI_WHOLE_SOURCE_CODINGS", "REFI_SELECTION_DESCRIPTIONS",
    "REFI_NOTE_DESCRIPTIONS", "REFI_NOTE_RANGES_LOST", "REFI_VARIABLES_LEFT_OUT", "REFI_VARIABLE_VALUES_LEFT_OUT",
    "REFI_CASES_LEFT_OUT", "REFI_MEMBER_NOTES_LEFT_OUT", "REFI_USERS_LEFT_OUT", "REFI_DATES_LEFT_OUT",
    "REFI_LINKS_LEFT_OUT", "REFI_GRAPHS_LEFT_OUT", "REFI_TEXTS_RENAMED", "REFI_SHARED_CODE_GUID",
    "REFI_SHARED_SOURCE_GUID", "REFI_EMPTY_SELECTIONS_LEFT_OUT", "REFI_EMPTY_COMMENTS_LEFT_OUT",
    "REFI_NUL_REPLACED", "REFI_READ_AS_UTF16", "REFI_UTF16_ODD_BYTE", "REFI_ONE_TEXT", "REFI_SOME_TEXTS",
    "REFI_COUNTED_AS_STANDARD", "REFI_COUNTING_CONTRADICTED", "REFI_TEXTS_NOT_IMPORTED", "REFI_TEXT_BEYOND_BOUND"};
// What a load or an import changed of a file, which every language carries.
const KeySet readReportKeys = {"TXT_READ_AS_LATIN1",          "LOAD_PASSAGES_REPAIRED", "LOAD_CONTENT_REPAIRED",
                                "LOAD_CODINGS_MERGED",
                                "IMPORT_BEYOND_SAVE_ELEMENTS", "IMPORT_BEYOND_SAVE_CHARACTERS",
                                "SAVE_BEYOND_ELEMENTS",        "SAVE_BEYOND_CHARACTERS",
                                "SAVE_CHARACTERS_REPLACED",
                                // What the readers refuse or change, and why
                                "IMPORT_BEYOND_BOUND", "IMPORT_BOUND_FILE_BYTES", "IMPORT_BOUND_CHARACTERS",
                                "IMPORT_BOUND_RUNS", "IMPORT_BOUND_STYLES", "IMPORT_BOUND_XML_DEPTH",
                                "IMPORT_BOUND_ENTRIES", "IMPORT_BOUND_ENTRY_BYTES", "IMPORT_BOUND_UNPACKED_BYTES",
                                "RTF_ESCAPES_REPLACED", "TXT_READ_AS_UTF16", "TXT_NUL_REPLACED",
                                "NOTES_LEFT_OUT", "TXT_UTF16_ODD_BYTE", "RTF_GROUPS_FLATTENED",
                                "RTF_FAILED_NOT_RTF", "RTF_FAILED_UNCLOSED", "RTF_FAILED_UNEXPECTED",
                                "RTF_FAILED_NUMBER", "RTF_FAILED_EMPTY", "RTF_FAILED_MEMORY",
                                "PROJECT_FILE_SAVE_FAILED_BECAUSE", "REFI_PACKAGE_DUPLICATE_ENTRY",
                                "REFI_PACKAGE_BEYOND_BOUND"};
// The questions before a code's codings or subcodes or a text are lost,
// which every language carries.
const KeySet codeQuestionKeys = {"DELETE_CODE_QUESTION", "CLEAR_CODE_QUESTION", "DELETE_TEXT_QUESTION"};
// Turkish lacks these as well, which its own test shows by not listing them among the held keys.
const KeySet pinBoardKeys = {"PINBOARD", "PINBOARD_ADD", "PINBOARD_CLEAR", "PINBOARD_EMPTY"};
// Matching is by the whole key, so COMMENT_OF_GROUP here does not touch COMMENT_OF, which all
// three languages of these tests hold.
const KeySet groupCommentKeys = {"COMMENT_OF_GROUP", "GROUP_COMMENT", "GROUP_MEMBER_MANAGER_EMPTY_GROUP_SELECTED",
                                 "SUMMARY_GROUP_COMMENTS_BUT", "SUMMARY_SUBCODE_COMMENTS_BUT", "UNNAMED_GROUP"};
// No translation holds these two: German names them among its three missing keys, Turkish does not
// list them as held, and French and Portuguese take them in through this group.
const KeySet deleteWordKeys = {"HOTKEYLABEL_DELETE_WORD_BACKWARD", "HOTKEYLABEL_DELETE_WORD_FORWARD"};

// Joins groups into one expected set. A key that stands in two groups is kept once, so the sum of
// the group sizes is reached only while the groups do not overlap; the size checks of the French
// and Portuguese tests rest on that.
KeySet unionOf(std::initializer_list<KeySet> sets)
{
    // An empty list of groups gives an empty set, and the order of the groups does not matter.
    KeySet all;
    for (const KeySet& keys : sets)
        all.insert(keys.begin(), keys.end());
    return all;
}

} // namespace

// Works the other way round from the French and Portuguese tests: Turkish holds the smaller part
// of the keys, so the held ones are listed and the fallback is derived from them.
TEST(TranslatedTablesTest, TurkishHoldsItsThirdOfTheKeys)
{
    const TextTable turkish = initTurkishTexts();
    // The size is the sum of the parts gathered below: 160 keys in the list, 3 for a project file
    // changed on disk, 53 exchange messages, 3 questions, 33 read reports and the one Excel text,
    // 160 + 3 + 53 + 3 + 33 + 1 = 253. A new key that every language carries raises this number
    // and the sizes expected of the other tables.
    EXPECT_EQ(turkish.size(), 253u);
    // Not const, because the groups shared by all languages are added after the literal list. Put
    // a key of Turkish alone in the list, and a key that every language carries in the shared
    // group.
    KeySet held = {
        // Hotkey labels
        "HOTKEYLABEL_AUTOTEXT_0", "HOTKEYLABEL_AUTOTEXT_1", "HOTKEYLABEL_AUTOTEXT_2", "HOTKEYLABEL_AUTOTEXT_3",
        "HOTKEYLABEL_AUTOTEXT_4", "HOTKEYLABEL_AUTOTEXT_5", "HOTKEYLABEL_AUTOTEXT_6", "HOTKEYLABEL_AUTOTEXT_7",
        "HOTKEYLABEL_AUTOTEXT_8", "HOTKEYLABEL_AUTOTEXT_9", "HOTKEYLABEL_BOLD", "HOTKEYLABEL_CODE_WITH_LASTCODE",
        "HOTKEYLABEL_CODE_WITH_NEWCODE", "HOTKEYLABEL_COPY", "HOTKEYLABEL_CUT", "HOTKEYLABEL_FORWARD",
        "HOTKEYLABEL_FULLSCREEN", "HOTKEYLABEL_HELP", "HOTKEYLABEL_ITALIC", "HOTKEYLABEL_LOAD", "HOTKEYLABEL_MEMO",
        "HOTKEYLABEL_PASTE", "HOTKEYLABEL_PLAY", "HOTKEYLABEL_PLAY_PAUSE", "HOTKEYLABEL_RATE_MINUS",
        "HOTKEYLABEL_RATE_PLUS", "HOTKEYLABEL_REDO", "HOTKEYLABEL_REWIND", "HOTKEYLABEL_SAVE", "HOTKEYLABEL_SAVEAS",
        "HOTKEYLABEL_SELECT_ALL", "HOTKEYLABEL_SHOW_HIDE_MEMOS", "HOTKEYLABEL_STOP", "HOTKEYLABEL_TIMESTAMP",
        "HOTKEYLABEL_TIMESTAMP_AREA", "HOTKEYLABEL_UNDERLINE", "HOTKEYLABEL_STRIKETHROUGH", "HOTKEYLABEL_UNDO",
        "HOTKEYLABEL_VOLUME_MINUS", "HOTKEYLABEL_VOLUME_PLUS", "HOTKEYLABEL_ZOOM_IN", "HOTKEYLABEL_ZOOM_OUT",
        // Keys and hotkeys
        "HOTKEYS", "CONTROL", "HOTKEY_UNAVAILABLE", "HOTKEY_USED",
        // Update and news
        "UPDATE_IS_LOADING", "ERROR_START_UPDATE", "LOAD_UPDATE", "MANUEL_UPDATE", "NEW_UPDATE_NOTIFICATION",
        "UPDATE_SUCCESS",
        // Export and exchange
        "EXPORTED_CODESYSTEM", "EXPORT_CURRENT_VIEW", "EXPORT_RESULTS", "EXPORT_XHTML_DLG_TITLE", "SELECT_DIRECTORY",
        "XHTML_EXPORT",
        // Project merge
        "FUSION",
        // Project files and autosave
        "AUTOSAVE", "LOAD", "NEW_PROJECT", "SAVE", "SAVE_PROJECT", "WHOLE_PROJECT", "AUTOSAVE_INTERVAL",
        "AUTOSAVE_DIR", "AUTOSAVE_LOCATION", "AUTOSAVE_SAVE", "AUTOSAVE_SAVE_FAILED", "AUTOSAVE_SAVE_SUCCESS",
        "IMPORT_TEXT", "LOADING_CODE", "LOADING_SELECTIVE_VIEW", "LOADING_TEXT", "MENU_FILE", "OPEN_PROJECT_OR_TEXT",
        "PROJECT_LOAD", "PROJECT_LOAD_FAILED", "PROJECT_LOAD_SUCCESS", "PROJECT_SAVE", "PROJECT_SAVE_DLG_TITLE",
        "PROJECT_SAVE_FAILED", "PROJECT_SAVE_SUCCESS", "SAVE_PROJECT_AS", "TO_AUTOSAVE_DIR",
        // Filters
        "DEFAULT_STRING_NO_SELECTION", "FILTER_SELECTION", "RESET_FILTER",
        // Search
        "SEARCH_TERM", "WORD", "AUTOCODE", "CASE_SENSE", "END_SEARCH", "PROCESSING_SEARCH", "SEARCH_PREFERENCES",
        "SEARCH_RANGE", "SEARCH_RESULT_WORD_RANGE", "START_SEARCH", "WHOLE_WORD", "WORD_COUNT",
        // Preferences
        "GENERAL", "LANGUAGE", "PREFERENCES",
        // Errors
        "ERROR_CANT_LOAD_MEDIA_1", "ERROR_CANT_LOAD_MEDIA_2", "ERROR_CANT_LOAD_MEDIA_3", "ERROR_MISSING_DEPENDENCIES",
        // Views
        "EDITOR_MODE_LABEL_01", "EDITOR_MODE_LABEL_02", "EDITOR_MODE_LABEL_03", "EDITOR_MODE_LABEL_05",
        "MEMO_MODE_LABEL", "SELECTIVE_VIEW_CODECOMMENT_HEADER", "SELECTIVE_VIEW_COMMENTPART_HEADER",
        "SELECTIVE_VIEW_SELECTIONPART_HEADER", "SELECTIVE_VIEW_TEXTCOMMENT_HEADER", "SHOW", "SHOW_MEMOS_LABEL",
        "SINGLE_VIEW_COMMENTPART_HEADER", "SINGLE_VIEW_TEXTEXPORT_HEADER", "SUMMARY_CODINGS_BUT",
        "SUMMARY_COMMENTS_BUT", "SUMMARY_MEMOS_BUT", "TEXTMEMO_MODE_LABEL", "TEXT_MODE_LABEL", "VIEW_AS",
        // Codes, texts, memos and comments
        "CODE", "CODES", "CODE_COMMENT", "CODE_COMMENT_TO", "CODINGS", "COMMENT", "MEMO", "NEW_SUBCODE", "NEW_TEXT",
        "PARAGRAPH", "TEXT", "TEXT_COMMENT", "ALL_MEMOS", "CODECOMMENT_LABEL", "CODE_EDIT_DLG_TITLE",
        "CODE_MANAGER_LABEL", "CODING_EDIT_DLG_NO_CODE", "COMMENT_OF", "DELETE_CODE", "EDIT_CODE", "MEMO_FROM",
        "TEXTCOMMENT_LABEL", "TEXT_MANAGER_LABEL", "UNNAMED_TEXT",
        // General words and buttons
        "CANCEL", "CHANGE", "IN", "NO", "YES", "FROM", "OK", "QUESTION_TITLE",
        // The code heading of the text view export
        "SINGLE_VIEW_CODEEXPORT_HEADER",
    };
    // French and Portuguese hold these three as well, since neither of their fallback lists names
    // them.
    held.insert({"PROJECT_FILE_CHANGED_ON_DISK", "KEEP_MINE", "SAVE_AS_OTHER_FILE"});
    // Reusing the shared group means that a message added to it is demanded of Turkish at once.
    // French and Portuguese need no such line: a message they lack turns up as an unexpected
    // fallback key.
    held.insert(exchangeMessageKeys.begin(), exchangeMessageKeys.end());
    held.insert(codeQuestionKeys.begin(), codeQuestionKeys.end());
    held.insert(readReportKeys.begin(), readReportKeys.end());
    // The Excel export's name too long for a cell, as every language says it.
    held.insert("EXCEL_NAME_TOO_LONG");
    // Compares whole sets, so both a missing row and an extra one fail, and the output names the
    // keys. The size check above would miss one key swapped for another.
    EXPECT_EQ(keysOf(turkish), held);

    // Everything else shows English: 324 interface texts, among them the
    // whole analysis tables, the memos heading and the six texts of an
    // export's progress and failures.
    const KeySet fallback = fallbackKeys(turkish);
    // The 584 English keys less the 253 Turkish ones leave 331. The sum works out only if every
    // Turkish key is also an English one.
    EXPECT_EQ(fallback.size(), 331u);
    // Checked key by key so that a single translated analysis row is named in the failure.
    // Translating part of this group would mix two languages within the same tables.
    for (const std::string& key : analysisTableKeys())
        EXPECT_TRUE(fallback.count(key)) << key;
    // Samples from groups that Turkish leaves to English, such as key names, file dialogs,
    // quotation marks and load progress. The set comparison above implies them already; they state
    // the intent, and must move to the held list once translated.
    for (const char* key : {"KEY_SHIFT", "HOTKEY_MOVE_QUESTION", "WILDCARD_QVL3_PROJECT", "MEDIA_FILES",
                            "QUOTE_OPENSIGN", "PROJECT_LOAD_PROCESS_1", "MANUAL_LINK", "TEXT_MEMOS"})
        EXPECT_TRUE(fallback.count(key)) << key;
}

// Lists what is missing, since French holds most keys. A newly translated row has to leave the
// expected set and raise the table size by one in the same change.
TEST(TranslatedTablesTest, FrenchLacksExactlyItsFallbackKeys)
{
    const TextTable french = initFrenchTexts();
    // 584 English keys less the 71 fallback keys gathered below, which are 70 interface keys and
    // the memos heading.
    EXPECT_EQ(french.size(), 513u);
    // These six groups bring 9 + 20 + 5 + 4 + 6 + 2 = 46 keys.
    KeySet expected = unionOf({keyNameKeys, fileDialogKeys, exchangeHintKeys, pinBoardKeys, groupCommentKeys,
                               deleteWordKeys});
    // The 24 keys that belong to no shared group. Several of them are missing in Portuguese too,
    // but BETA_HINT is not: Portuguese translates it, so the two lists cannot simply be merged.
    expected.insert({
        // Export and import
        "EXPORT_ALL_TEXTS", "EXPORT_ALL_TEXTS_DLG_TITLE", "EXPORT_TEXT_VIEW", "EXPORT_GROUP_VIEW",
        "EXPORT_SELECTION_VIEW", "EXPORT_SUCCESS", "EXPORT_REFI_QDA_CODEBOOK", "IMPORT_FINISHED_WITH_WARNINGS",
        "NON_EMPTY_DIRECTORY",
        // Preferences
        "LINES_CODES", "LINES_GROUPS", "LINES_TEXTS", "PREF_COMMENT_AS_MONO", "PREF_TEXT_AS_MONO",
        // Update and news
        "BETA_HINT", "DOWNLOAD", "ERROR_NO_AUTOMATIC_UPDATE_ON_TMP_PATH", "NEWS_HINT_FULL_RELEASE_NOTES",
        "NEWS_HINT_FULL_RELEASE_NOTES_URI", "UPGRADE_AVAILABLE",
        // Other
        "COMPARISON", "CONTINUE", "INSERT_CODES", "SAVE_AND_EXIT",
    });
    // 46 from the groups and 24 from the list give 70. A key written twice would vanish silently
    // in the set, and this count is what shows it. It must stay ahead of the next insert, which
    // adds the heading that is counted apart.
    EXPECT_EQ(expected.size(), 70u);
    // Only this one of the two export headings is added, because French translates the other;
    // Portuguese lacks both and inserts the whole group.
    expected.insert("TEXT_MEMOS");
    EXPECT_EQ(fallbackKeys(french), expected);
    // Looks the heading up in the French table itself. The comparison above starts from the
    // English keys, so it would say nothing about this row if English no longer had it.
    EXPECT_TRUE(french.find("SINGLE_VIEW_CODEEXPORT_HEADER") != french.end());
}

// Built like the French test, with the analysis tables as a further group left to English.
TEST(TranslatedTablesTest, PortugueseLacksExactlyItsFallbackKeys)
{
    const TextTable portuguese = initPortugueseTexts();
    // 584 English keys less 177: the 175 counted below and the two export headings.
    EXPECT_EQ(portuguese.size(), 407u);
    // The first group is computed from the English table and the other six are fixed lists, so a
    // new analysis row in English changes this set without an edit here.
    KeySet expected = unionOf({analysisTableKeys(), keyNameKeys, fileDialogKeys, exchangeHintKeys, pinBoardKeys,
                               groupCommentKeys, deleteWordKeys});
    // These 65 keys must not repeat one from the groups above, or the count below falls short.
    expected.insert({
        // Project fusion
        "FUSION_PROJECT", "FUSION_PROJECT_NOUN", "FUSION_PROJECT_IDENTIFICATOR_HEADLINE",
        "FUSION_PROJECT_IDENTIFICATOR_MESSAGE", "FUSION_PROJECT_INFO_1", "FUSION_PROJECT_INFO_2",
        "FUSION_PROJECT_INFO_3", "FUSION_PROJECT_INFO_4", "FUSION_PROJECT_INFO_5", "FUSION_PROJECT_DIFFERENCE_DLG",
        "FUSION_PROJECT_DIFFERENCES", "FUSION_PROJECT_DIFFERENCE_HEADLINE", "FUSION_PROJECT_DIFFERENCE_PARA",
        // Export and import
        "EXPORT_ALL_TEXTS", "EXPORT_ALL_TEXTS_DLG_TITLE", "EXPORT_TEXT_VIEW", "EXPORT_GROUP_VIEW",
        "EXPORT_SELECTION_VIEW", "EXPORT_SUCCESS", "EXPORT_FINISHED", "EXPORT_REFI_QDA_CODEBOOK",
        "IMPORT_FINISHED_WITH_WARNINGS", "NON_EMPTY_DIRECTORY", "TIMESTAMP_FORMAT_RECOGNIZED",
        // Preferences
        "LINES_CODES", "LINES_GROUPS", "LINES_TEXTS", "PREF_COMMENT_AS_MONO", "PREF_TEXT_AS_MONO",
        "PREF_TEXT_IN_FIXED_WIDTH", "FIXED_WIDTH_REQUEST", "RESET_SETTINGS",
        // Support mail
        "SUPPORT_MAIL_SUBJECT", "SUPPORT_MAIL_SALUTATION", "SUPPORT_MAIL_REQUEST", "SUPPORT_MAIL_INFORMATION",
        "SUPPORT_MAIL_NO_PROGRAM",
        // Errors
        "ERROR_FILE_NOT_READABLE", "ERROR_MEDIA_NOT_EXISTS_AND_ASK_FOR_OTHER",
        "ERROR_MEDIA_NOT_READABLE_AND_ASK_FOR_OTHER", "ERROR_NO_AUTOMATIC_UPDATE_ON_TMP_PATH",
        // Filters, views and table view
        "FILTER_EMPTY_TEXTS_LABEL", "FILTER_ALL_TEXTS_LABEL", "FILTER_ALL_CODES_LABEL", "VIEWS", "VIEW_NEXT",
        "VIEW_PREV", "EDITOR_MODE_LABEL_07", "TABLEVIEW_CODES/CODES", "TABLEVIEW_TEXTS/CODES", "PASSAGES_AS_CODINGS",
        "CODING_NOT_VISIBLE_HINT",
        // Update and news
        "DOWNLOAD", "NEWS_HINT_FULL_RELEASE_NOTES", "NEWS_HINT_FULL_RELEASE_NOTES_URI", "UPGRADE_AVAILABLE",
        // Other
        "ADD", "ALL_TEXTS", "BOTTOM", "TOP", "COMPARISON", "CONTINUE", "INSERT_CODES", "RESOLUTION_HINT",
        "SAVE_AND_EXIT",
    });
    // 46 keys of the fixed groups and 65 of the list leave 64 for the analysis tables. If only
    // this number fails after a change to the English table, a CALCULATION_ row was added or
    // removed there.
    EXPECT_EQ(expected.size(), 175u);
    // Added after the count so that the 175 stays the number of interface keys; with the two
    // headings the set reaches 177.
    expected.insert(exportHeadings.begin(), exportHeadings.end());
    EXPECT_EQ(fallbackKeys(portuguese), expected);
}

// Guards what the key tests take for granted: presence means translated, and every key is known to
// English.
TEST(TranslatedTablesTest, EveryRowHasATextAndAnEnglishKey)
{
    // Built once, ahead of the loops, because every row of the three tables is looked up in it.
    const KeySet englishKeys = keysOf(initEnglishTexts());
    // The braces form a list of function pointers, so each table is built when its turn comes and
    // lives for the inner loop only.
    for (TextTable (*build)() : {initTurkishTexts, initFrenchTexts, initPortugueseTexts}) {
        for (const auto& [key, text] : build()) {
            // textOf answers with an empty string for a missing key, so an empty row could not be
            // told from an absent one, while fallbackKeys would still count it as translated.
            EXPECT_FALSE(text.empty()) << key;
            EXPECT_TRUE(englishKeys.count(key.utf8_string())) << key;
        }
    }
}

// Texts whose exact form callers, exports and hints rely on.
TEST(TranslatedTablesTest, QuotedTextsAreExact)
{
    const QuotedText cases[] = {
        {initTurkishTexts, "NEW_PROJECT", L"Yeni proje"},
        {initTurkishTexts, "VIEW_AS", L"Sunum olarak"},
        {initTurkishTexts, "HOTKEYLABEL_UNDERLINE", L"Alt cizgili "},
        {initTurkishTexts, "HOTKEYLABEL_STRIKETHROUGH", L"\u00DCst\u00FC \u00E7izili "},
        {initTurkishTexts, "LANGUAGE", L"Dil"},
        {initTurkishTexts, "SINGLE_VIEW_CODEEXPORT_HEADER", L"Kod"},
        {initTurkishTexts, "AUTOCODE", L"Arama sonu\u00E7u kodlamak (%d)"},
        {initTurkishTexts, "END_SEARCH", L"Arama bitti (%d sonu\u00E7)"},
        {initTurkishTexts, "WORD_COUNT", L"+- %d Kelimeler"},
        {initTurkishTexts, "ERROR_CANT_LOAD_MEDIA_1",
         L"Medya dosyas\u0131 %ls y\u00FCklenemedi. A\u015Fa\u011Fadaki sebeblerden dolay\u0131 olabilir:"},
        {initTurkishTexts, "LOADING_TEXT", L"%ls y\u00FCkleniyor"},
        {initTurkishTexts, "LOADING_CODE", L"%ls olan codings y\u00FCkleniyor"},
        {initTurkishTexts, "ERROR_MISSING_DEPENDENCIES",
         L"%name% sisteminizde eksiktir veya kullan\u0131lmaz. L\u00FCtfen %name% y\u00FCkleyeniz."},
        {initTurkishTexts, "UPDATE_SUCCESS",
         L"%ls versiyonu g\u00FCncelle\u015Ftirmesi ba\u015Far\u0131l\u0131 olmu\u015Ftur. \n Yeni versiyon hakkinda "
         L"bilgi almak i\u00E7in, sayfam\u0131z \nhttps://www.tarnwick.example/beta/ ziyaret ediniz."},

        {initFrenchTexts, "QUOTE_OPENSIGN", L"\u00AB\u00A0"},
        {initFrenchTexts, "QUOTE_CLOSESIGN", L"\u00A0\u00BB"},
        {initFrenchTexts, "HOTKEY_USED", L"Le raccourci clavier choisi %s est d\u00E9j\u00E0 utilis\u00E9 pour -%s-. "},
        {initFrenchTexts, "ORIGINATES_FROM", L"--- ajout\u00E9e \u00E0 partir du projet [%s]\n"},
        {initFrenchTexts, "PREF_COPY_WITH", L"%s (sans %s)"},
        {initFrenchTexts, "SET_COLOUR_TO_CHILDS",
         L"La couleur du sous-code est diff\u00E9rent. Voulez-vous appliquer la nouvelle couleur \u00E0 tous les "
         L"sous-code?"},
        {initFrenchTexts, "UPDATE_SUCCESS",
         L"Mise \u00E0 jour %ls r\u00E9ussie. \nPour obtenir plus d'information sur la nouvelle version, visitez "
         L"\nhttps://www.tarnwick.example/en/releasenotes/"},
        {initFrenchTexts, "PROJECT_LOAD_PROCESS_1", L"Charger le "},
        {initFrenchTexts, "PROJECT_LOAD_PROCESS_ITEM_TYPE_TEXT", L"texte"},
        {initFrenchTexts, "PROJECT_LOAD_PROCESS_ITEM_TYPE_CODE", L"code"},
        {initFrenchTexts, "PROJECT_LOAD_PROCESS_2", L" de "},
        {initFrenchTexts, "VIEW_AS", L"R\u00E9sultats sous forme de "},
        {initFrenchTexts, "SEARCH_RESULT_WORD_RANGE", L"R\u00E9sultats de recherche en +- Mots "},
        {initFrenchTexts, "FILTER_CODES", L"Clique sur codes ou"},
        {initFrenchTexts, "FILTER_TEXTS_AND_GROUPS", L"Clique sur texts ou"},
        {initFrenchTexts, "NEW_PROJECT", L"Nouveau projet"},
        {initFrenchTexts, "GROUP_EMPTY", L"Groupe vide"},
        {initFrenchTexts, "GROUP_FROM_A", L"Textes de la s\u00E9lection A"},
        {initFrenchTexts, "GROUP_FROM_B", L"Textes de la s\u00E9lection B"},
        {initFrenchTexts, "SUPPORT_MAIL_SUBJECT", L"Quarvelyn - demande de support"},
        {initFrenchTexts, "SUPPORT_MAIL_SALUTATION", L"Mesdames, Messieurs,"},
        {initFrenchTexts, "SUPPORT_MAIL_REQUEST", L"Votre demande  (please write in English):"},
        {initFrenchTexts, "SUPPORT_MAIL_INFORMATION", L"Information obligatoire:"},
        {initFrenchTexts, "LANGUAGE", L"Langage"},
        {initFrenchTexts, "MEDIA_FILES", L"fichiers multim\u00E9dias"},
        {initFrenchTexts, "ALL_FILES", L"Tous les fichiers"},
        {initFrenchTexts, "SINGLE_VIEW_CODEEXPORT_HEADER", L"Code"},
        {initFrenchTexts, "MANUAL_LINK", L"https://www.tarnwick.example/manuals/quarvelyn_v3_en.pdf"},

        {initPortugueseTexts, "QUOTE_OPENSIGN", L"\u201C\u200A"},
        {initPortugueseTexts, "QUOTE_CLOSESIGN", L"\u200A\u201D"},
        {initPortugueseTexts, "AUTOCODE", L"Resultado da autocodifica\u00E7\u00E3o (%d)"},
        {initPortugueseTexts, "END_SEARCH", L"Pesquisa finalizada (%d resultados)"},
        {initPortugueseTexts, "SEARCH_CANCELED", L"Busca cancelada (%d resultados)"},
        {initPortugueseTexts, "WORD_COUNT", L"+- %d palavras"},
        {initPortugueseTexts, "ERROR_CANT_LOAD_MEDIA_1",
         L"%ls n\u00E3o pode ser carregado. Provavelmente este problema \u00E9 causado por:"},
        {initPortugueseTexts, "ERROR_FILE_NOT_EXISTS", L"Arquivo %ls inexistente no local especificado!"},
        {initPortugueseTexts, "FILE_ERROR",
         L"O ficheiro '%ls' ou est\u00E1 corrompido ou n\u00E3o corresponde ao formato suportado."},
        {initPortugueseTexts, "LOADING_CODE", L"C\u00F3digos com %ls est\u00E3o carregando"},
        {initPortugueseTexts, "LOADING_TEXT", L"%ls est\u00E1 carregando"},
        {initPortugueseTexts, "UPDATE_SUCCESS", L"A atualiza\u00E7\u00E3o para a vers\u00E3o %ls foi bem sucedida"},
        {initPortugueseTexts, "ORIGINATES_FROM", L"--- adicionado do projeto [%s]\n"},
        {initPortugueseTexts, "PREF_COPY_WITH", L"%s (sem %s)"},
        {initPortugueseTexts, "HOTKEY_USED", L"Este atalho %s j\u00E1 est\u00E1 em uso por -%ls-."},
        {initPortugueseTexts, "HOTKEY_MOVE_QUESTION", L"Mover tecla de atalho?"},
        {initPortugueseTexts, "MEDIA_FILES", L"Arquivos de m\u00EDdia"},
        {initPortugueseTexts, "ALL_FILES", L"Todos arquivos"},
        {initPortugueseTexts, "PROJECT_LOAD_PROCESS_1", L"Carregar "},
        {initPortugueseTexts, "PROJECT_LOAD_PROCESS_ITEM_TYPE_TEXT", L"texto"},
        {initPortugueseTexts, "PROJECT_LOAD_PROCESS_ITEM_TYPE_CODE", L"c\u00F3digo"},
        {initPortugueseTexts, "PROJECT_LOAD_PROCESS_2", L" de "},
        {initPortugueseTexts, "VIEW_AS", L"Resultados como"},
        {initPortugueseTexts, "FILTER_CODES", L"Clique em codigos ou"},
        {initPortugueseTexts, "FILTER_ALL_CODES", L"Todos os codigos"},
        {initPortugueseTexts, "FILTER_TEXTS_AND_GROUPS", L"Clique em textos ou"},
        {initPortugueseTexts, "FILTER_ALL_TEXTS", L"Todos os textos"},
        {initPortugueseTexts, "GROUP_EMPTY", L"Grupo vazio"},
        {initPortugueseTexts, "GROUP_FROM_A", L"Textos de selec\u00E7\u00E3o A"},
        {initPortugueseTexts, "GROUP_FROM_B", L"Textos de selec\u00E7\u00E3o B"},
        {initPortugueseTexts, "LANGUAGE", L"Idioma"},
        {initPortugueseTexts, "MANUAL_LINK", L"https://www.tarnwick.example/manuals/quarvelyn_v3_en.pdf"},
    };
    // The trace of a failure names the key but not the language. For a key quoted more than once,
    // such as HOTKEY_USED, the expected text shows which table is meant.
    expectQuotedTexts(cases);
}

// Checks only the opening of these hints and their placeholder, so the rest of the wording may
// change freely. A missing row also fails, because textOf then returns an empty string.
TEST(TranslatedTablesTest, HintsBeginAsQuotedAndNameTheirHotkey)
{
    const TextTable french = initFrenchTexts();
    const TextTable portuguese = initPortugueseTexts();
    // The placeholder is tested unreplaced and within its square brackets: a translator may move
    // the words around it but must keep [%hotkey%] letter for letter.
    EXPECT_TRUE(textOf(french, "SELECT_MEMO_HINT").StartsWith(L"Au fait : avec [%hotkey%],"));
    EXPECT_TRUE(textOf(portuguese, "SELECT_MEMO_HINT").StartsWith(L"A prop\u00F3sito: Com [%hotkey%] marca-se"));
    EXPECT_TRUE(textOf(french, "COPY_HINT").Contains("[%hotkey%]"));
    EXPECT_TRUE(textOf(portuguese, "COPY_HINT").Contains("[%hotkey%]"));
}

// The caller formats the hotkey message with the key text and then the label
// of the function that already uses it, the same in every language.
TEST(TranslatedTablesTest, HotkeyMessageNamesTheKeyAndItsUser)
{
    // One language with the finished message it must give. The language name serves only the
    // failure trace.
    struct Case {
        const char* language;
        TextTable (*build)();
        const wchar_t* expected;
    };
    const Case cases[] = {
        {"de", initGermanTexts, L"Der gew\u00E4hlte Hotkey Ctrl+B wird bereits f\u00FCr -Kal\u0131n- verwendet. "},
        {"tr", initTurkishTexts, L"Hotkey Ctrl+B zaten \n-Kal\u0131n- i\u00E7in kullan\u0131l\u0131yor"},
        {"fr", initFrenchTexts, L"Le raccourci clavier choisi Ctrl+B est d\u00E9j\u00E0 utilis\u00E9 pour -Kal\u0131n-. "},
        {"pt", initPortugueseTexts, L"Este atalho Ctrl+B j\u00E1 est\u00E1 em uso por -Kal\u0131n-."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // The arguments are taken by position, key text first. A translation that named the
        // function before the key would still format without an error but swap the two, which a
        // comparison of placeholder types cannot notice, as both are strings.
        const wxString message =
            wxString::Format(textOf(c.build(), "HOTKEY_USED"), wxString("Ctrl+B"), wxString(L"Kal\u0131n"));
        // Compares the finished message, so it makes no difference whether a row writes %s or %ls.
        EXPECT_EQ(message, wxString(c.expected));
    }
}

// The Turkish row opens with its placeholder, so the finished text must begin with the version
// itself. The two line breaks expected are the one before "Yeni" and the one before the web
// address.
TEST(TranslatedTablesTest, TurkishUpdateMessageStartsWithTheVersion)
{
    const wxString message = wxString::Format(textOf(initTurkishTexts(), "UPDATE_SUCCESS"), wxString("3.2.1"));
    EXPECT_TRUE(message.StartsWith("3.2.1 versiyonu"));
    EXPECT_EQ(message.Freq('\n'), 2);
}

// Translated rows keep the line breaks, the closing ellipsis of menu items
// and the blanks at either end of their English row, apart from the rows
// whose translation is laid out differently on purpose.
TEST(TranslatedTablesTest, TranslationsKeepTheLayoutOfEnglish)
{
    // otherLines names the rows excused from the count of line breaks, otherEnds those excused
    // from the blanks at either end. The two are separate so that a row excused from one rule is
    // still held to the other.
    struct Case {
        const char* language;
        TextTable (*build)();
        KeySet otherLines;
        KeySet otherEnds;
    };
    // Turkish HOTKEY_USED stands in both sets: English has no line break there and ends in a
    // blank, Turkish has one break and no closing blank. Portuguese only drops the blank, so it is
    // excused from the ends alone. Leave a set empty where nothing differs, and remove a row once
    // its layout matches again.
    const Case cases[] = {
        {"de", initGermanTexts, {"QDC_HINT", "OLD_FORMAT_HINT", "SET_COLOUR_TO_CHILDS"}, {}},
        {"tr", initTurkishTexts, {"HOTKEY_USED", "UPDATE_SUCCESS"},
         {"HOTKEY_USED", "HOTKEYLABEL_UNDERLINE", "HOTKEYLABEL_STRIKETHROUGH"}},
        {"fr", initFrenchTexts, {"SET_COLOUR_TO_CHILDS", "UPDATE_SUCCESS"},
         {"VIEW_AS", "SEARCH_RESULT_WORD_RANGE"}},
        {"pt", initPortugueseTexts, {}, {"HOTKEY_USED"}},
    };
    const TextTable english = initEnglishTexts();
    for (const Case& c : cases) {
        // Walks the rows of the translation, so keys left to English are not compared. A key
        // unknown to English would be measured against an empty text here.
        for (const auto& [key, text] : c.build()) {
            SCOPED_TRACE(std::string(c.language) + " " + key.utf8_string());
            const wxString englishText = textOf(english, key);
            if (!c.otherLines.count(key.utf8_string())) {
                // Compares the number of breaks and not their places, since words fall differently
                // in each language. SET_COLOUR_TO_CHILDS has two in English and none in German and
                // French, hence its exemption there.
                EXPECT_EQ(text.Freq('\n'), englishText.Freq('\n'));
            }
            EXPECT_EQ(text.EndsWith(L"\u2026"), englishText.EndsWith(L"\u2026"));
            if (!c.otherEnds.count(key.utf8_string())) {
                // The plain space alone is meant. " of " and " de " match at both ends, while the
                // no-break space that closes the French opening quotation mark and the hair space
                // of the English one both count as no blank. Only whether a blank is there is
                // compared, not how many.
                EXPECT_EQ(text.StartsWith(" "), englishText.StartsWith(" "));
                EXPECT_EQ(text.EndsWith(" "), englishText.EndsWith(" "));
            }
        }
    }
}

// Spreadsheet sheet names: at most 31 characters and none of []:*?/\, or the
// workbook writer refuses the sheet.
TEST(TranslatedTablesTest, SheetNamesFitASpreadsheet)
{
    for (TextTable (*build)() : {initTurkishTexts, initFrenchTexts, initPortugueseTexts}) {
        for (const auto& [key, text] : build()) {
            // A key needs both the prefix and _SHEET to be checked. EXCEL_NAME_TOO_LONG, for
            // example, is a message and may be longer. A new sheet name has to follow this pattern
            // to come under the limits.
            if (!key.StartsWith("EXCEL_") || !key.Contains("_SHEET"))
                continue;
            SCOPED_TRACE(key);
            EXPECT_LE(text.length(), 31u) << text;
            // The string is a set of seven single characters, the last an escaped backslash;
            // finding any one of them anywhere in the name fails the row.
            EXPECT_EQ(text.find_first_of(L"[]:*?/\\"), wxString::npos) << text;
        }
    }
}
