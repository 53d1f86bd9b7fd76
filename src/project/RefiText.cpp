#include "project/RefiText.h"

#include "data/TextLookup.h"

namespace {

struct Entry {
    const wchar_t* key;
    const wchar_t* english;
};

Entry entryOf(RefiMessage message)
{
    switch (message) {
    case RefiMessage::TEXT_NOT_IMPORTED:
        return {L"REFI_TEXT_IMPORT_WARNING", L"Could not import text: %s"};
    case RefiMessage::POSITIONS_ADAPTED:
        return {L"REFI_POSITIONS_ADAPTED", L"Text \"%s\": the positions in the file were not counted as the "
                                           L"standard asks; the codings were placed on the text they mark. "};
    case RefiMessage::COUNTED_UTF16:
        return {L"REFI_COUNTED_UTF16", L"(The file counts UTF-16 code units.)"};
    case RefiMessage::COUNTED_LINE_END_AS_ONE:
        return {L"REFI_COUNTED_LINE_END_AS_ONE", L"(The file counts a line end CR LF as one character.)"};
    case RefiMessage::RANGES_DROPPED:
        return {L"REFI_RANGES_DROPPED", L"%s selections were empty or outside their text and were left out."};
    case RefiMessage::CODINGS_WITHOUT_CODE:
        return {L"REFI_CODINGS_WITHOUT_CODE", L"%s codings named a code that is not in the code book and were "
                                              L"left out."};
    case RefiMessage::EXTERNAL_FILE_REFUSED:
        return {L"REFI_EXTERNAL_FILE_REFUSED", L"A file outside the package was not read: %s"};
    case RefiMessage::PROJECT_DOCUMENT_NAME:
        return {L"REFI_PROJECT_DOCUMENT_NAME", L"The project document was read from \"%s\" (the standard names "
                                               L"it project.qde)."};
    case RefiMessage::EMPTY_CONTAINERS_IGNORED:
        return {L"REFI_EMPTY_CONTAINERS_IGNORED", L"The file holds empty lists that the standard does not allow; "
                                                  L"they were ignored."};
    case RefiMessage::NO_PROJECT_DOCUMENT:
        return {L"REFI_NO_PROJECT_DOCUMENT", L"The package holds no project document (project.qde)."};
    case RefiMessage::NOT_AN_EXCHANGE_FILE:
        return {L"REFI_NOT_AN_EXCHANGE_FILE", L"The file is neither a REFI-QDA project nor a REFI-QDA code book."};
    case RefiMessage::NO_CODES_FOR_CODEBOOK:
        return {L"REFI_NO_CODES_FOR_CODEBOOK", L"The project has no codes, so no code book can be written."};
    case RefiMessage::BARE_SOURCE_PATHS:
        return {L"REFI_BARE_SOURCE_PATHS", L"Some sources name their file without \"internal://\"; the files were "
                                           L"read from the package."};
    }
    return {L"", L"%s"};
}

} // namespace

std::wstring refiText(RefiMessage message, const std::wstring& argument)
{
    const Entry entry = entryOf(message);
    std::wstring text = lookupText(entry.key);
    if (text.empty())
        text = entry.english;
    const auto at = text.find(L"%s");
    if (at != std::wstring::npos)
        text.replace(at, 2, argument);
    else if (!argument.empty() && message == RefiMessage::TEXT_NOT_IMPORTED)
        text += argument;
    return text;
}
