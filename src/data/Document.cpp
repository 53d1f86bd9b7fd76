/*
 * Keeps the content and the ascending list of paragraph starts in step while text is edited, and
 * answers questions about positions by binary search in that list. A text edit drops the cached
 * paragraph counts, changes content and starts, and ends with a notice that goes through
 * notifyChange to DocumentRegistry; insertRaw and the style adjusters send none. Style runs live
 * in a map of their own and are not moved by a text edit here. Edits on a frozen document, such as
 * the null one, return before they touch anything.
 */
#include "data/Document.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <utility>

#include <unicode/uchar.h>

#include "base/Constants.h"
#include "data/DocumentChange.h"
#include "data/DocumentRegistry.h"
#include "data/TextLookup.h"

Document::Document()
    : paragraphStarts{0}
{
}

// An empty list of starts is replaced by {0}, because the look-ups count on a first paragraph.
// Other lists are taken as they come, so the caller answers for their order.
Document::Document(std::wstring contentIn, std::vector<int> startsIn)
    : content(std::move(contentIn))
    , paragraphStarts(std::move(startsIn))
{
    if (paragraphStarts.empty())
        paragraphStarts.push_back(0);
}

// The texts "ab", "" and "c" give five characters, two of them separators, and the starts 0, 3 and
// 4. The start is taken after the separator is written, so that the separator belongs to the
// paragraph before.
Document::Document(const std::vector<std::wstring>& paragraphs)
{
    size_t total = paragraphs.size();
    for (const auto& p : paragraphs)
        total += p.size();
    content.reserve(total);
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        if (i > 0)
            content.push_back(PARAGRAPH_SEPARATOR_CHAR);
        paragraphStarts.push_back(static_cast<int>(content.size()));
        content += paragraphs[i];
    }
    if (paragraphStarts.empty())
        paragraphStarts.push_back(0);
}

// The cached counts, the switches and the registry's listing fields are left to their defaults. A
// copy is therefore unlisted, sends notices and can be edited, even when the source is frozen.
Document::Document(const Document& other)
    : DataItem(other)
    , std::enable_shared_from_this<Document>()
    , content(other.content)
    , paragraphStarts(other.paragraphStarts)
    , styles(other.styles)
{
}

Document::~Document() = default;

Document::Ptr Document::clone() const
{
    return std::make_shared<Document>(*this);
}

Document::Ptr Document::getNullObject() const
{
    return NullDocument::getShared();
}

// A paragraph followed by another one holds at least its separator, so it needs a length above 1
// to count; the last has no separator and needs only one character. With starts 0, 3, 4 and length
// 5 the answers are true, false, true.
bool Document::isNonEmptyParagraph(size_t i) const
{
    if (i + 1 < paragraphStarts.size())
        return paragraphStarts[i + 1] > paragraphStarts[i] + 1;
    return paragraphStarts[i] < getLength();
}

std::wstring Document::getPassageLocation(const Range& range) const
{
    if (range == Range::NONE)
        return {};
    // The non-empty paragraphs starting at or before the start, and before
    // the end.
    const int first = getParagraphNumber(range.getStart()) + 1;
    // The end is exclusive, so the last character touched is at end - 1; otherwise a range that
    // stops right at a paragraph start would name that paragraph too. For an empty range at 0 this
    // gives 0, which is not above first, and one number is printed.
    const int last = getParagraphNumber(range.getEnd() - 1) + 1;
    std::wstring text = lookupText(L"PARAGRAPH") + L" " + std::to_wstring(first);
    if (first < last)
        text += L" - " + std::to_wstring(last);
    return text;
}

// Typing inside the last paragraph leaves this value as it was, while typing in an earlier one
// moves later starts and so changes it.
int Document::hashCode() const
{
    HashCodeBuilder builder;
    builder.append(styles.hashCode());
    for (int start : paragraphStarts)
        builder.append(start);
    return builder.toHashCode();
}

// A start equal to the length gives an empty string, and one beyond it makes substr throw. A
// negative length runs to the end. getText is the lenient counterpart, which answers empty for a
// start outside.
std::wstring Document::getSubstring(const Range& range) const
{
    if (range.getStart() < 0)
        throw std::out_of_range("Document::getSubstring");
    size_t count = range.getLength() < 0 ? std::wstring::npos
                                         : static_cast<size_t>(range.getLength());
    return content.substr(static_cast<size_t>(range.getStart()), count);
}

// Finds the first start above position and steps back one. With starts 0, 3, 4, position 3 gives
// index 1. A negative position has no start at or before it and gets the last paragraph.
size_t Document::containingParagraph(int position) const
{
    const auto after = std::upper_bound(paragraphStarts.begin(), paragraphStarts.end(), position);
    if (after == paragraphStarts.begin())
        return paragraphStarts.empty() ? 0 : paragraphStarts.size() - 1;
    return static_cast<size_t>(after - paragraphStarts.begin()) - 1;
}

// getParagraphNumber recognises a stale cache by its size alone, and an edit can leave the number
// of paragraphs unchanged, so the counts have to be emptied here rather than left to that test.
void Document::paragraphsChanged()
{
    nonEmptyCounts.clear();
    nonEmptyCounts.shrink_to_fit();
}

void Document::insertRaw(int position, const std::wstring& text)
{
    if (!editable)
        return;
    if (position < 0 || position > getLength())
        throw std::out_of_range("Document::insertRaw");
    // Starts after the holder move; the holder's own start stays, even when the text goes in
    // exactly there. With starts 0 and 3, two characters at 3 leave both alone, while two
    // characters at 2 turn 3 into 5.
    size_t holder = containingParagraph(position);
    paragraphsChanged();
    content.insert(static_cast<size_t>(position), text);
    const int n = static_cast<int>(text.size());
    for (size_t i = holder + 1; i < paragraphStarts.size(); ++i)
        paragraphStarts[i] += n;
}

std::wstring Document::getText(int start, int length) const
{
    if (start < 0 || start >= getLength())
        return {};
    size_t count = length < 0 ? std::wstring::npos : static_cast<size_t>(length);
    return content.substr(static_cast<size_t>(start), count);
}

std::wstring Document::getRangeText(const Range& range) const
{
    return getText(range.getStart(), range.getLength());
}

int Document::findFirstOf(const std::wstring& characters, int start, int length) const
{
    if (characters.empty() || start < 0 || start >= getLength())
        return -1;
    size_t found = content.find_first_of(characters, static_cast<size_t>(start));
    // The sum is formed in 64 bits, so a very large length cannot overflow. A length of zero or
    // less finds nothing, as a hit is never before start. In "ab;c", a search for ";" from 1
    // returns 1, the distance from start.
    if (found == std::wstring::npos || static_cast<long long>(found) >= static_cast<long long>(start) + length)
        return -1;
    return static_cast<int>(found) - start;
}

// Positions outside count as white space, so a scan that runs off either end sees a gap there.
bool Document::isWhitespace(int position) const
{
    if (position < 0 || position >= getLength())
        return true;
    return u_isUWhiteSpace(static_cast<UChar32>(content[static_cast<size_t>(position)]));
}

// The range is clipped to the content first; an empty one, or one wholly outside, answers true.
bool Document::isWhitespaceRange(const Range& range) const
{
    int from = std::max(range.getStart(), 0);
    int to = std::min(range.getEnd(), getLength());
    for (int p = from; p < to; ++p)
        if (!isWhitespace(p))
            return false;
    return true;
}

bool Document::isParagraphBreak(int position) const
{
    if (position < 0 || position >= getLength())
        return true;
    return content[static_cast<size_t>(position)] == PARAGRAPH_SEPARATOR_CHAR;
}

int Document::getParagraphStart(int n) const
{
    if (n < 0 || static_cast<size_t>(n) >= paragraphStarts.size())
        return -1;
    return paragraphStarts[static_cast<size_t>(n)];
}

// Goes through containingParagraph, so a negative position yields the last index here, whereas
// getParagraphStartOf answers 0 for it.
int Document::getParagraphIndex(int position) const
{
    if (paragraphStarts.empty())
        return -1;
    return static_cast<int>(containingParagraph(position));
}

int Document::getParagraphStartOf(int position) const
{
    auto after = std::upper_bound(paragraphStarts.begin(), paragraphStarts.end(), position);
    return after == paragraphStarts.begin() ? 0 : *std::prev(after);
}

// With starts 0, 3, 4 and length 5 the running counts are 1, 1, 2, so position 4 gives 1 and
// position 3, in the empty paragraph, gives 0 like the one before it. When the document opens with
// an empty paragraph, positions in it give -1.
int Document::getParagraphNumber(int position) const
{
    const auto after = std::upper_bound(paragraphStarts.begin(), paragraphStarts.end(), position);
    if (after == paragraphStarts.begin())
        return -1;
    // Counted once for all paragraphs, until the next edit: the display asks
    // for every block it paints.
    if (nonEmptyCounts.size() != paragraphStarts.size()) {
        nonEmptyCounts.resize(paragraphStarts.size());
        int count = 0;
        for (size_t i = 0; i < paragraphStarts.size(); ++i)
            nonEmptyCounts[i] = count += isNonEmptyParagraph(i) ? 1 : 0;
    }
    return nonEmptyCounts[static_cast<size_t>(after - paragraphStarts.begin()) - 1] - 1;
}

std::wstring Document::getParagraphText(int n) const
{
    if (n < 0 || static_cast<size_t>(n) >= paragraphStarts.size())
        return {};
    size_t i = static_cast<size_t>(n);
    int start = paragraphStarts[i];
    // The minus one leaves out the separator, which sits right before the next start. An empty
    // paragraph thus gets length 0.
    int end = i + 1 < paragraphStarts.size() ? paragraphStarts[i + 1] - 1 : getLength();
    return getText(start, end - start);
}

// Lengths exclude the separator: starts 0, 3, 4 with length 5 give (0, 2), (3, 0) and (4, 1).
std::vector<Range> Document::getParagraphRanges() const
{
    std::vector<Range> ranges;
    ranges.reserve(paragraphStarts.size());
    for (size_t i = 0; i < paragraphStarts.size(); ++i) {
        int start = paragraphStarts[i];
        int length = i + 1 < paragraphStarts.size() ? paragraphStarts[i + 1] - start - 1
                                                    : getLength() - start;
        ranges.push_back(Range(start, length));
    }
    return ranges;
}

std::vector<int> Document::getParagraphStartsIn(const Range& range) const
{
    // A reversed range could put the lower bound behind the upper one, and the vector must not be
    // built from iterators in that order.
    if (range.getEnd() < range.getStart())
        return {};
    return std::vector<int>(std::lower_bound(paragraphStarts.begin(), paragraphStarts.end(), range.getStart()),
                            std::upper_bound(paragraphStarts.begin(), paragraphStarts.end(), range.getEnd()));
}

// With starts 0, 3, 4, a range from 1 to 3 widens to 0 to 4, because its end lies on the start of
// the second paragraph. The separators of the paragraphs taken in are part of the result.
Range Document::expandToParagraphs(const Range& range) const
{
    if (paragraphStarts.empty())
        return Range::fromStartEnd(0, getLength());
    int start = paragraphStarts[containingParagraph(range.getStart())];
    size_t endHolder = containingParagraph(range.getEnd());
    int end = endHolder + 1 < paragraphStarts.size() ? paragraphStarts[endHolder + 1] : getLength();
    return Range::fromStartEnd(start, end);
}

std::wstring Document::paragraphStartsToString() const
{
    std::wstring text = L"[";
    for (size_t i = 0; i < paragraphStarts.size(); ++i) {
        if (i > 0)
            text += L", ";
        text += std::to_wstring(paragraphStarts[i]);
    }
    return text + L"]";
}

std::wstring Document::describe(bool brief) const
{
    std::wostringstream out;
    if (brief)
        out << L"Document: ";
    else
        out << L'"' << content << L"\" with ";
    out << content.size() << L" chars in " << paragraphStarts.size() << L" paragraphs. "
        << paragraphStartsToString() << L" @ " << static_cast<const void*>(this) << L":"
        << hashCode();
    return out.str();
}

// The switch for notices is not tested here but in DocumentRegistry::notifyDocumentChanged, so
// edits may call this unconditionally.
void Document::notifyChange(const Range& range, int action, int what)
{
    DocumentRegistry::notifyDocumentChanged(DocumentChange(this, range, action, what));
}

// Runs after the later starts have been moved, since it inserts behind the holder without looking
// at what follows. With starts 0 and 6, text put in at 6 with relative starts 0 and 2 drops the 0,
// as 6 is there already, and adds 8.
void Document::insertParagraphStarts(int position, const std::vector<int>& relativeStarts)
{
    size_t at = containingParagraph(position);
    paragraphsChanged();
    int last = paragraphStarts[at];
    for (int relative : relativeStarts) {
        int absolute = position + relative;
        if (absolute == last)
            continue;
        ++at;
        paragraphStarts.insert(paragraphStarts.begin() + static_cast<std::ptrdiff_t>(at), absolute);
        last = absolute;
    }
}

// The notice comes last, so observers find content and starts in their new state. An exception
// from insertRaw for a bad position leaves before any start is added or notice sent.
void Document::insertText(int position, const std::wstring& text,
                          const std::vector<int>& relativeStarts)
{
    if (!editable)
        return;
    insertRaw(position, text);
    insertParagraphStarts(position, relativeStarts);
    notifyChange(Range(position, static_cast<int>(text.size())), DocumentChange::ADDED,
                 DocumentChange::TEXT);
}

void Document::insertText(int position, std::wstring&& text, const std::vector<int>& relativeStarts)
{
    // Taking the string over works only for empty content, where there are no later starts to
    // move; all other cases go to the copying overload. The length is read before the move,
    // because the moved-from string no longer tells it.
    if (!editable || position != 0 || !content.empty()) {
        insertText(position, std::as_const(text), relativeStarts);
        return;
    }
    paragraphsChanged();
    const int length = static_cast<int>(text.size());
    content = std::move(text);
    insertParagraphStarts(0, relativeStarts);
    notifyChange(Range(0, length), DocumentChange::ADDED, DocumentChange::TEXT);
}

void Document::removeText(const Range& range)
{
    if (!editable)
        return;
    const int p = range.getStart();
    const int n = std::max(range.getLength(), 0);
    if (p < 0 || p > getLength())
        throw std::out_of_range("Document::removeText");
    paragraphsChanged();
    // A start at p stays, since the paragraph's head is before the cut. One at p + n goes, because
    // the separator in front of it is removed. Removing two characters at 2 from starts 0, 3, 8
    // drops 3 and turns 8 into 6. Both steps compare old offsets, so dropping precedes moving.
    std::erase_if(paragraphStarts, [&](int s) { return p < s && s <= p + n; });
    for (int& s : paragraphStarts)
        if (s > p + n)
            s -= n;
    content.erase(static_cast<size_t>(p), static_cast<size_t>(n));
    notifyChange(range, DocumentChange::REMOVED, DocumentChange::TEXT);
}

// The separator is written even into an empty document, which then keeps an empty first paragraph:
// appending "x" gives the starts 0 and 1. The notice covers the new text without that separator.
void Document::appendParagraph(const std::wstring& text)
{
    if (!editable)
        return;
    paragraphsChanged();
    content.push_back(PARAGRAPH_SEPARATOR_CHAR);
    const int start = getLength();
    paragraphStarts.push_back(start);
    content += text;
    notifyChange(Range(start, static_cast<int>(text.size())), DocumentChange::APPENDED,
                 DocumentChange::TEXT);
}

void Document::addStyle(const Range& range, int flag)
{
    if (!editable)
        return;
    // With bold on 0 to 10, asking for 3 to 5 takes it off there; with bold on 0 to 4, asking for
    // 2 to 6 extends it. Both outcomes are announced as ADDED.
    auto overlapping = styles.getOverlapping(range, flag);
    if (overlapping.size() == 1
        && overlapping.front().containsRange(range.getStart(), range.getLength()))
        styles.removeRange(range, flag);
    else
        styles.addRange(range, flag);
    notifyChange(range, DocumentChange::ADDED, DocumentChange::STYLE);
}

void Document::removeStyle(const Range& range, int flag)
{
    if (!editable)
        return;
    styles.removeRange(range, flag);
    notifyChange(range, DocumentChange::REMOVED, DocumentChange::STYLE);
}

// Each flag goes through removeStyle and so sends a notice of its own, four in all.
void Document::clearStyles(const Range& range)
{
    for (int flag : {STYLE_UNDERLINE, STYLE_BOLD, STYLE_ITALIC, STYLE_STRIKETHROUGH})
        removeStyle(range, flag);
}

// insertText does not call this, so whoever inserts text calls it as well, or the runs behind the
// insertion keep their old offsets.
void Document::adjustStylesForInsertion(const Range& range)
{
    if (editable)
        styles.adjustForInsertion(range);
}

void Document::adjustStylesForRemoval(const Range& range)
{
    if (editable)
        styles.adjustForRemoval(range);
}

void Document::setStyleMap(const StyleMap& map)
{
    if (editable)
        styles.replaceWithin(map);
}

StyleMap& Document::getStyleMap()
{
    if (editable)
        return styles;
    // The null objects hand out a scratch map, so that filling it cannot give
    // them runs.
    static StyleMap scratch;
    // One scratch map serves all frozen documents, so it is emptied on each call; a reference from
    // an earlier call sees its runs vanish.
    scratch = StyleMap();
    return scratch;
}

NullDocument::NullDocument()
    : Document(std::wstring(L"NullDocument"), std::vector<int>{0})
{
    freeze();
}

NullDocument& NullDocument::getInstance()
{
    static NullDocument instance;
    return instance;
}

const Document::Ptr& NullDocument::getShared()
{
    return sharedNullHandle<Document>(getInstance());
}

// Folding the base value in once more adds 527 (17 * 31) with wrap-around, so the result differs
// from that of a plain document with the same starts and runs.
int NullDocument::hashCode() const
{
    return HashCodeBuilder().append(Document::hashCode()).toHashCode();
}
