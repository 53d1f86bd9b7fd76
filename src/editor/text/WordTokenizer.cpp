/*
 * Splits text by looking one piece ahead: nextToken gathers pieces from takePiece until one opens
 * a new token, and that piece waits in pending for the next call. tokenizeWords runs this to the
 * end of the text. characterEnds is independent of it and takes its character boundaries from ICU.
 */
#include "editor/text/WordTokenizer.h"

#include "base/Constants.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>

const wxString WORD_DELIMITERS = wxString(L".,;:/-\\\r\n \t") + TIMESTAMP_MARK;
const wxString WORD_SPACES = wxString(L" \t") + TIMESTAMP_MARK;

namespace {

bool isWordSpace(wchar_t c)
{
    // 0 stands for the missing delimiter of the last piece and must not count as a space.
    return c != 0 && WORD_SPACES.find(c) != wxString::npos;
}

} // namespace

WordTokenizer::WordTokenizer(const wxString& text) : text(text), hasMore(!text.empty()) {}

// The pieces between delimiters, empty ones included, and after a delimiter
// at the very end one more empty piece without a delimiter.
WordTokenizer::Item WordTokenizer::takePiece()
{
    Item item;
    size_t end = nextPieceStart;
    while (end < text.length() && WORD_DELIMITERS.find(text[end]) == wxString::npos)
        ++end;
    item.piece = text.substr(nextPieceStart, end - nextPieceStart);
    if (end < text.length())
        item.delimiter = text[end];
    // Steps over the delimiter. For "a." the start goes 0, 2, 3: at 2, the text's length, the
    // empty last piece is still due, and 3 makes hasMorePieces false.
    nextPieceStart = end + 1;
    return item;
}

wxString WordTokenizer::nextToken()
{
    wxString result = pending;
    pending.clear();
    if (!hasMorePieces()) {
        hasMore = false;
        return result;
    }
    while (hasMorePieces() || timestampPending) {
        Item item;
        if (timestampPending) {
            item.delimiter = lastDelimiter;
            timestampPending = false;
        } else {
            item = takePiece();
            lastDelimiter = item.delimiter;
            // A mark right after a word is held back: the word goes out bare, and the next round
            // supplies the mark with an empty piece, so that it forms its own token.
            timestampPending = !item.piece.empty() && item.delimiter == TIMESTAMP_MARK_CHAR;
        }
        wxString itemText = item.piece;
        if (item.delimiter != 0 && !timestampPending)
            itemText += item.delimiter;
        if (atStart) {
            atStart = false;
            result += itemText;
            continue;
        }
        // "a, b" gives "a,", " " and "b", while "a.." stays one token. The last test stops a lone
        // space from taking on what follows: " ." gives " " and ".".
        const bool endsToken = !item.piece.empty() || isWordSpace(item.delimiter) ||
                               (result.length() == 1 && isWordSpace(result[0]));
        if (endsToken) {
            pending = itemText;
            break;
        }
        result += itemText;
    }
    hasMore = hasMorePieces() || timestampPending || !pending.empty();
    return result;
}

std::vector<wxString> tokenizeWords(const wxString& text)
{
    std::vector<wxString> tokens;
    WordTokenizer tokenizer(text);
    while (tokenizer.hasMoreTokens()) {
        wxString token = tokenizer.nextToken();
        if (!token.empty())
            tokens.push_back(std::move(token));
    }
    return tokens;
}

std::vector<size_t> characterEnds(const wxString& text)
{
    std::vector<size_t> ends;
    if (text.empty())
        return ends;
    const std::wstring wide = text.ToStdWstring();
    // The cast requires a wchar_t of 32 bits that holds one code point.
    const icu::UnicodeString unicode =
        icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(wide.data()), static_cast<int32_t>(wide.size()));
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> breaks(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !breaks) {
        // Without break rules every code point counts as a character of its own.
        for (size_t i = 1; i <= text.length(); ++i)
            ends.push_back(i);
        return ends;
    }
    breaks->setText(unicode);
    // The iterator counts UTF-16 units; the text counts code points.
    int32_t previous = 0;
    size_t codePoints = 0;
    for (int32_t boundary = breaks->next(); boundary != icu::BreakIterator::DONE; boundary = breaks->next()) {
        // For "a" and a thumbs-up emoji with a skin tone, the boundaries 1 and 5 in UTF-16 units
        // become the ends 1 and 3 in code points.
        codePoints += static_cast<size_t>(unicode.countChar32(previous, boundary - previous));
        previous = boundary;
        ends.push_back(codePoints);
    }
    return ends;
}
