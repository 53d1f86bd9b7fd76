// The user-visible lines of the REFI-QDA import and export, looked up by key
// in the text store.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

enum class RefiMessage {
    TEXT_NOT_IMPORTED,        // the argument: the source's name
    TEXTS_NOT_IMPORTED,       // the argument: the texts (refiTexts)
    // The positions of texts read another way: the texts (refiTexts), a
    // COUNTED_ line and an EVIDENCE_ line.
    POSITIONS_ADAPTED,
    COUNTED_UTF16,
    COUNTED_LINE_END_AS_ONE,
    COUNTED_UTF16_LINE_END_AS_ONE,
    EVIDENCE_NAMES,           // the names matching, all names, and those matching as the standard counts
    EVIDENCE_WORD_ENDS,       // the ends on word ends, all ends, and as the standard counts
    COUNTED_AS_STANDARD,
    // The names tell one way, the word ends another: the texts, the way the
    // names tell (a COUNTED_ line), their EVIDENCE_NAMES line, the way the
    // word ends tell and their EVIDENCE_WORD_ENDS line.
    COUNTING_CONTRADICTED,
    // Nothing told how texts' positions count: the texts, the ends on word
    // ends as the standard counts, all ends, the strongest other way (a
    // COUNTED_ line) and its ends on word ends.
    COUNTING_UNCLEAR,
    POSITIONS_PAST_END,       // the texts and how many selections were cut back
    CODINGS_OF_BLANKS_MOVED,  // the argument: how many
    CODINGS_OF_BLANKS_DROPPED, // the argument: how many
    RANGES_DROPPED,           // the argument: how many
    CODINGS_WITHOUT_CODE,     // the argument: how many
    CODINGS_MERGED,           // the argument: how many fewer
    NOTES_WITHOUT_CONTENT,    // the argument: how many
    EXTERNAL_FILE_REFUSED,    // the argument: the path
    EXTERNAL_FILE_QUESTION,   // the argument: the paths, one a line
    HIDDEN_FILE_REFUSED,      // the argument: the path
    BEYOND_SAVE_BOUND,        // the argument: the number of elements
    PROJECT_DOCUMENT_NAME,    // the argument: the name found
    EMPTY_CONTAINERS_IGNORED,
    NO_PROJECT_DOCUMENT,
    NOT_AN_EXCHANGE_FILE,
    NO_CODES_FOR_CODEBOOK,
    BARE_SOURCE_PATHS,
    NOTES_IN_PROJECT_MEMO,             // the argument: how many
    SOURCES_NOT_TEXT,                  // the argument: how many
    CODINGS_OF_SOURCES_NOT_TEXT,       // the argument: how many
    // The bytes of texts' files read otherwise than as they stood: the
    // texts, then what they were read as or how many NULs.
    READ_AS_UTF16,
    UTF16_ODD_BYTE, // the texts only
    NUL_REPLACED,
    // A text longer than a text may be: its title and the bound; the end of
    // the package's refusal.
    TEXT_BEYOND_BOUND,
    PACKAGE_BEYOND_BOUND,
    // "Text "a"", or "n texts ("a", "b", …)": the argument(s) of refiTexts.
    ONE_TEXT,
    SOME_TEXTS,
};

// The line with "%s" replaced by the argument; a line without "%s" (the
// warning about a text) is followed by it.
std::wstring refiText(RefiMessage message, const std::wstring& argument = {});
// The line with each "%s" replaced by the next of the arguments.
std::wstring refiTextFilled(RefiMessage message, const std::vector<std::wstring>& arguments);
// The text of the key with each "%s" replaced by the next argument.
std::wstring refiKeyFilled(const wchar_t* key, const std::vector<std::wstring>& arguments);

// Enough names to find the items; a file with thousands would fill the screen.
constexpr std::size_t REFI_NAMES_SHOWN = 5;
// The name in quotes, cut short when it would fill a line of its own.
std::wstring quotedName(const std::wstring& name);
// The first REFI_NAMES_SHOWN of the items, and "…" when there are more than
// those of count: "a, b, …".
std::wstring firstFew(const std::vector<std::wstring>& items, std::size_t count);
// How many, then the first few: "n: a, b, …".
std::wstring countedList(std::size_t count, const std::vector<std::wstring>& firstItems);
// Texts named in a line: "Text "a"" for one, "n texts ("a", "b", …)" for
// more, the first few by title.
std::wstring refiTexts(const std::vector<std::wstring>& titles);

// The question about files outside a package: the first of them one a line,
// and how many more there are.
std::wstring externalFilesQuestion(const std::vector<std::wstring>& paths);
