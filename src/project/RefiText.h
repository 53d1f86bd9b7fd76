// The user-visible lines of the REFI-QDA import and export, looked up by key
// in the text store.
#pragma once

#include <string>
#include <vector>

enum class RefiMessage {
    TEXT_NOT_IMPORTED,        // the argument: the source's name
    POSITIONS_ADAPTED,        // the argument: the text's title; a COUNTED_ line follows
    COUNTED_UTF16,
    COUNTED_LINE_END_AS_ONE,
    EVIDENCE_PAST_END,        // why the positions were read another way
    EVIDENCE_WORD_ENDS,       // the same: three "%d", the ends between words, all ends, and as the standard counts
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
};

// The line with "%s" replaced by the argument; a line without "%s" (the
// warning about a text) is followed by it.
std::wstring refiText(RefiMessage message, const std::wstring& argument = {});

// The question about files outside a package: the first of them one a line,
// and how many more there are.
std::wstring externalFilesQuestion(const std::vector<std::wstring>& paths);
