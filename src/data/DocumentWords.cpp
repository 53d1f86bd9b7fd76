// The word operations and the search of Document.
#include <array>
#include <iostream>

#include <unicode/uchar.h>

#include "base/Constants.h"
#include "data/Document.h"
#include "data/WordSearch.h"

namespace {

// The class of one character decides how far a word reaches: findWordRange extends it both ways
// for as long as continuesWord accepts the neighbours. Runs of spaces or punctuation are therefore
// words too, and callers that want none of them skip them themselves.
enum class WordClass { LETTER, PUNCTUATION, SPACE, OTHER };

// The categories of the ASCII characters, asked of the library once: context
// widening asks them for every character it passes.
uint32_t categoryMask(wchar_t c)
{
    static const auto ascii = [] {
        std::array<uint32_t, 0x80> masks{};
        for (UChar32 each = 0; each < 0x80; ++each)
            masks[static_cast<size_t>(each)] = U_GET_GC_MASK(each);
        return masks;
    }();
    // The lower bound matters where wchar_t is signed: a negative value must not become an index.
    if (c >= 0 && c < 0x80)
        return ascii[static_cast<size_t>(c)];
    return U_GET_GC_MASK(static_cast<UChar32>(c));
}

bool isLetterOrDigit(wchar_t c)
{
    // Each mask is a single category bit, so one AND tests a whole set. The underscore is
    // punctuation to Unicode, so "a_b" is three words.
    return (categoryMask(c) & (U_GC_L_MASK | U_GC_ND_MASK)) != 0;
}

bool isPunctuation(wchar_t c)
{
    return (categoryMask(c) & U_GC_P_MASK) != 0;
}

bool isSpace(wchar_t c)
{
    // Tab, line feed and the other controls named here are not in the separator categories, so
    // they are listed by code. The no-break space is a separator and counts as a space here,
    // unlike in isClassicSpace.
    return (categoryMask(c) & U_GC_Z_MASK) != 0 || (c >= 0x09 && c <= 0x0D)
        || (c >= 0x1C && c <= 0x1F) || c == 0x85;
}

bool isGraphic(wchar_t c)
{
    constexpr uint32_t excluded = U_GC_CC_MASK | U_GC_CF_MASK | U_GC_CS_MASK | U_GC_CN_MASK | U_GC_Z_MASK;
    return (categoryMask(c) & excluded) == 0;
}

bool isIgnorable(wchar_t c)
{
    // The soft hyphen is the first default-ignorable code point.
    constexpr wchar_t firstIgnorable = 0xAD;
    return c >= firstIgnorable && u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

// The white space of the C library's classic locale, fixed here so that no
// process locale changes it.
bool isClassicSpace(wchar_t c)
{
    return c == L' ' || (c >= L'\t' && c <= L'\r');
}

WordClass classOf(wchar_t c)
{
    if (isLetterOrDigit(c))
        return WordClass::LETTER;
    if (isPunctuation(c))
        return WordClass::PUNCTUATION;
    if (isSpace(c))
        return WordClass::SPACE;
    return WordClass::OTHER;
}

// Whether c continues a word of the class.
bool continuesWord(wchar_t c, WordClass wordClass)
{
    // Ignorable characters continue a word of whatever class, so a soft hyphen inside a word does
    // not split it.
    if (c != 0 && isIgnorable(c))
        return true;
    switch (wordClass) {
    case WordClass::LETTER:
        return isLetterOrDigit(c) || c == TIMESTAMP_MARK_CHAR;
    case WordClass::PUNCTUATION:
        return isPunctuation(c);
    case WordClass::SPACE:
        return isSpace(c);
    case WordClass::OTHER:
        // Punctuation also continues a word of this class, but not the other way round. In ")+"
        // the word at 0 is ")" alone, while the word at 1 reaches back and covers both.
        return isGraphic(c) && !isLetterOrDigit(c);
    }
    return false;
}

} // namespace

// Needs a position inside the content. The character there is always part of the result, so a word
// is never empty; the loops of the callers rely on that to advance.
Range Document::findWordRange(int position) const
{
    const std::wstring& text = content;
    const int length = getLength();
    // An ignorable character takes its class from the next character that is not ignorable. With
    // "a", a soft hyphen, a space and "b", position 1 is decided by the space and gives Range(1,
    // 2).
    int decider = position;
    while (decider + 1 < length && isIgnorable(text[static_cast<size_t>(decider)]))
        ++decider;
    const WordClass wordClass = classOf(text[static_cast<size_t>(decider)]);
    int start = position;
    while (start > 0 && continuesWord(text[static_cast<size_t>(start - 1)], wordClass))
        --start;
    int end = position + 1;
    while (end < length && text[static_cast<size_t>(end)] != 0
           && continuesWord(text[static_cast<size_t>(end)], wordClass))
        ++end;
    return Range(start, end - start);
}

Range Document::getWordRange(int position) const
{
    // The position just past the last character counts as outside too.
    if (position < 0 || position >= getLength())
        return Range(0, 0);
    return findWordRange(position);
}

Range Document::getWordBefore(int position) const
{
    // Steps back word by word from the start of the word at position, passing over spaces. In "ab
    // cd" position 4 starts from 3, skips the space at 2 and returns Range(0, 2).
    int current = getWordRange(position).getStart();
    while (current > 0) {
        Range word = getWordRange(current - 1);
        if (!isSpace(content[static_cast<size_t>(word.getStart())]))
            return word;
        current = word.getStart();
    }
    return Range(current, 0);
}

Range Document::getWordAfter(int position) const
{
    const int length = getLength();
    if (position > length) {
        std::cout << "ERROR: Invalid parameter pos for getWordAfter: " << position
                  << ". Content length: " << length << std::endl;
        return Range(length, 0);
    }
    // The end of the content is taken as its last character. For empty content this gives -1,
    // which getWordRange answers with an empty range, so the loop ends at once.
    if (position == length)
        position = length - 1;
    while (true) {
        const int end = getWordRange(position).getEnd();
        // No word follows: the empty range at the end makes getNextWordStart and getNextWordEnd
        // both return the content length.
        if (end >= length)
            return Range(end, 0);
        Range word = getWordRange(end);
        // Only classic white space is passed over, so a no-break space between two words is itself
        // returned as a word.
        if (!isClassicSpace(content[static_cast<size_t>(word.getStart())]))
            return word;
        position = word.getStart();
    }
}

int Document::getNextWordStart(int position) const
{
    return getWordAfter(position).getStart();
}

int Document::getNextWordEnd(int position) const
{
    return getWordAfter(position).getEnd();
}

int Document::getPreviousWordStart(int position) const
{
    const int start = getWordRange(position).getStart();
    // Inside a word this is its own start; at a start it is that of the word before, spaces
    // skipped.
    return position != start ? start : getWordBefore(start).getStart();
}

int Document::getPreviousAlnumWordStart(int position) const
{
    int at = getWordRange(position).getStart();
    if (at == position)
        at = getWordBefore(at).getStart();
    // Passes back over words that do not begin with a letter or digit. It stops at 0 whatever
    // stands there.
    while (at > 0 && !isLetterOrDigit(content[static_cast<size_t>(at)])) {
        const int start = getWordRange(at).getStart();
        at = start != at ? start : getWordBefore(at).getStart();
    }
    return at;
}

int Document::countWords(const Range& range) const
{
    int at = range.getStart();
    int count = 0;
    while (true) {
        // Counts the steps from one word start to the next. In "ab cd" with Range(0, 5) the first
        // step reaches 3 and the second the end at 5, which makes 2.
        const int next = getNextWordStart(at);
        // Only forward progress counts: a word that reaches back over the
        // last one would otherwise be counted again and again.
        if (next <= at)
            break;
        ++count;
        if (next >= range.getEnd())
            break;
        at = next;
    }
    return count;
}

Range Document::expandByWords(const Range& range, int n) const
{
    const int length = getLength();
    // Both ends are first widened to whole words, before any of the n steps is taken.
    int start = getWordRange(range.getStart()).getStart();
    int end = getWordRange(range.getLastPosition()).getEnd();
    for (int i = 0; i < n && start > 0; ++i)
        start = getPreviousAlnumWordStart(start);
    for (int i = 0; i < n && end < length; ++i) {
        end = getNextWordEnd(end);
        // A step that ends right before a letter or digit goes on, so an opening bracket does not
        // use up a step. In "a (b) c" one step from the end of "a" goes to 3, then to 5, taking in
        // "(b)" whole.
        while (end < length && isLetterOrDigit(content[static_cast<size_t>(end)]))
            end = getNextWordEnd(end);
    }
    return Range(start, end - start);
}

std::list<Range> Document::search(const std::wstring& term, const Range& range, int flags) const
{
    // The term is prepared anew on each call; DocumentRegistry::search keeps one WordSearch for
    // its many documents instead.
    return WordSearch(term, flags).findIn(content, range);
}

std::list<Range> Document::searchAll(const std::wstring& term, int flags) const
{
    return search(term, Range(0, getLength()), flags);
}
