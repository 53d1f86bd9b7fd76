/*
 * Turns a message kind, or a bare key, into a finished line: keyOf gives the key, lookupText the
 * stored wording, and the arguments take the place of the "%s" marks in it. The marks are filled
 * from left to right, so a stored wording must hold them in the order in which the callers pass
 * the values. The functions for names and lists quote, shorten or join their items first, and the
 * result goes into a wording as an ordinary argument. Nothing is kept here between calls.
 */
#include "project/RefiText.h"

#include "data/TextLookup.h"

namespace {

const wchar_t* keyOf(RefiMessage message)
{
    switch (message) {
    case RefiMessage::TEXT_NOT_IMPORTED: return L"REFI_TEXT_IMPORT_WARNING";
    case RefiMessage::TEXTS_NOT_IMPORTED: return L"REFI_TEXTS_NOT_IMPORTED";
    case RefiMessage::COUNTED_AS_STANDARD: return L"REFI_COUNTED_AS_STANDARD";
    case RefiMessage::COUNTING_CONTRADICTED: return L"REFI_COUNTING_CONTRADICTED";
    case RefiMessage::TEXT_BEYOND_BOUND: return L"REFI_TEXT_BEYOND_BOUND";
    case RefiMessage::PACKAGE_BEYOND_BOUND: return L"REFI_PACKAGE_BEYOND_BOUND";
    case RefiMessage::ONE_TEXT: return L"REFI_ONE_TEXT";
    case RefiMessage::SOME_TEXTS: return L"REFI_SOME_TEXTS";
    case RefiMessage::POSITIONS_ADAPTED: return L"REFI_POSITIONS_ADAPTED";
    case RefiMessage::COUNTED_UTF16: return L"REFI_COUNTED_UTF16";
    case RefiMessage::COUNTED_LINE_END_AS_ONE: return L"REFI_COUNTED_LINE_END_AS_ONE";
    case RefiMessage::COUNTED_UTF16_LINE_END_AS_ONE: return L"REFI_COUNTED_UTF16_LINE_END_AS_ONE";
    case RefiMessage::EVIDENCE_NAMES: return L"REFI_EVIDENCE_NAMES";
    case RefiMessage::EVIDENCE_WORD_ENDS: return L"REFI_EVIDENCE_WORD_ENDS";
    case RefiMessage::COUNTING_UNCLEAR: return L"REFI_COUNTING_UNCLEAR";
    case RefiMessage::POSITIONS_PAST_END: return L"REFI_POSITIONS_PAST_END";
    case RefiMessage::CODINGS_OF_BLANKS_MOVED: return L"REFI_CODINGS_OF_BLANKS_MOVED";
    case RefiMessage::CODINGS_OF_BLANKS_DROPPED: return L"REFI_CODINGS_OF_BLANKS_DROPPED";
    case RefiMessage::RANGES_DROPPED: return L"REFI_RANGES_DROPPED";
    case RefiMessage::CODINGS_WITHOUT_CODE: return L"REFI_CODINGS_WITHOUT_CODE";
    case RefiMessage::CODINGS_MERGED: return L"REFI_CODINGS_MERGED";
    case RefiMessage::NOTES_WITHOUT_CONTENT: return L"REFI_NOTES_WITHOUT_CONTENT";
    case RefiMessage::EXTERNAL_FILE_REFUSED: return L"REFI_EXTERNAL_FILE_REFUSED";
    case RefiMessage::EXTERNAL_FILE_QUESTION: return L"REFI_EXTERNAL_FILE_QUESTION";
    case RefiMessage::HIDDEN_FILE_REFUSED: return L"REFI_HIDDEN_FILE_REFUSED";
    case RefiMessage::BEYOND_SAVE_BOUND: return L"REFI_BEYOND_SAVE_BOUND";
    case RefiMessage::PROJECT_DOCUMENT_NAME: return L"REFI_PROJECT_DOCUMENT_NAME";
    case RefiMessage::EMPTY_CONTAINERS_IGNORED: return L"REFI_EMPTY_CONTAINERS_IGNORED";
    case RefiMessage::NO_PROJECT_DOCUMENT: return L"REFI_NO_PROJECT_DOCUMENT";
    case RefiMessage::NOT_AN_EXCHANGE_FILE: return L"REFI_NOT_AN_EXCHANGE_FILE";
    case RefiMessage::NO_CODES_FOR_CODEBOOK: return L"REFI_NO_CODES_FOR_CODEBOOK";
    case RefiMessage::BARE_SOURCE_PATHS: return L"REFI_BARE_SOURCE_PATHS";
    case RefiMessage::NOTES_IN_PROJECT_MEMO: return L"REFI_NOTES_IN_PROJECT_MEMO";
    case RefiMessage::SOURCES_NOT_TEXT: return L"REFI_SOURCES_NOT_TEXT";
    case RefiMessage::CODINGS_OF_SOURCES_NOT_TEXT: return L"REFI_CODINGS_OF_SOURCES_NOT_TEXT";
    case RefiMessage::READ_AS_UTF16: return L"REFI_READ_AS_UTF16";
    case RefiMessage::UTF16_ODD_BYTE: return L"REFI_UTF16_ODD_BYTE";
    case RefiMessage::NUL_REPLACED: return L"REFI_NUL_REPLACED";
    }
    // Reached only by a value that no case names. A new enumerator needs its case above; without
    // one the code still compiles and ends here.
    return L"";
}

} // namespace

std::wstring refiText(RefiMessage message, const std::wstring& argument)
{
    std::wstring text = lookupText(keyOf(message));
    const auto at = text.find(L"%s");
    // Only the first mark is filled; a second would stay in the line as it is. With the default
    // empty argument a mark is simply removed, and a line without one stays unchanged.
    if (at != std::wstring::npos)
        text.replace(at, 2, argument);
    else
        text += argument;
    return text;
}

std::wstring refiTextFilled(RefiMessage message, const std::vector<std::wstring>& arguments)
{
    return refiKeyFilled(keyOf(message), arguments);
}

// Arguments left over when the marks run out are dropped, not appended as in refiText; marks left
// over when the arguments run out stay in the text.
std::wstring refiKeyFilled(const wchar_t* key, const std::vector<std::wstring>& arguments)
{
    std::wstring text = lookupText(key);
    std::size_t from = 0;
    for (const std::wstring& argument : arguments) {
        const auto at = text.find(L"%s", from);
        if (at == std::wstring::npos)
            break;
        text.replace(at, 2, argument);
        // The search goes on behind the inserted argument, so a "%s" inside a title is not taken
        // for a mark: "%s: %s" with "a%s" and "b" goes on from 3 and gives "a%s: b".
        from = at + argument.size();
    }
    return text;
}

std::wstring quotedName(const std::wstring& name)
{
    // About half a line of a message.
    constexpr std::size_t LONGEST = 60;
    if (name.size() <= LONGEST)
        return L"\"" + name + L"\"";
    // The ellipsis counts towards the bound: a name of 60 characters stays whole, one of 61 keeps
    // its first 59 and the ellipsis.
    return L"\"" + name.substr(0, LONGEST - 1) + L"\u2026\"";
}

// The count is the total, which may exceed the items passed; a caller need collect only the first
// REFI_NAMES_SHOWN. The ellipsis depends on the count alone: five items with a count of 5 end
// plainly, with a count of 8 they end in ", …".
std::wstring firstFew(const std::vector<std::wstring>& items, std::size_t count)
{
    std::wstring list;
    for (std::size_t i = 0; i < items.size() && i < REFI_NAMES_SHOWN; ++i)
        list += (i == 0 ? L"" : L", ") + items[i];
    if (count > REFI_NAMES_SHOWN)
        list += L", \u2026";
    return list;
}

std::wstring countedList(std::size_t count, const std::vector<std::wstring>& firstItems)
{
    return std::to_wstring(count) + L": " + firstFew(firstItems, count);
}

std::wstring refiTexts(const std::vector<std::wstring>& titles)
{
    if (titles.size() == 1)
        return refiText(RefiMessage::ONE_TEXT, quotedName(titles.front()));
    // Only the titles to be shown are quoted, but the full number goes to firstFew, which could
    // not tell from the shortened list that more follow.
    std::vector<std::wstring> shown;
    for (std::size_t i = 0; i < titles.size() && i < REFI_NAMES_SHOWN; ++i)
        shown.push_back(quotedName(titles[i]));
    return refiTextFilled(RefiMessage::SOME_TEXTS, {std::to_wstring(titles.size()), firstFew(shown, titles.size())});
}

std::wstring externalFilesQuestion(const std::vector<std::wstring>& paths)
{
    // Enough to see what the files are; a dialog of a thousand lines would
    // not fit the screen.
    constexpr std::size_t shown = 20;
    std::wstring list;
    for (std::size_t i = 0; i < paths.size() && i < shown; ++i)
        list += (i == 0 ? L"" : L"\n") + paths[i];
    // With 23 paths, 20 lines are followed by "… (+3)"; with exactly 20 there is no such line.
    if (paths.size() > shown)
        list += L"\n\u2026 (+" + std::to_wstring(paths.size() - shown) + L")";
    return refiText(RefiMessage::EXTERNAL_FILE_QUESTION, list);
}
