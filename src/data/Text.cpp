/*
 * Builds a text from its parts and keeps its time marks sorted by position, so that lookups can
 * halve the list. Marks and content are separate stores tied only by positions: the mark methods
 * change the list alone, so an edit of the content has to be matched by moving, adding or removing
 * marks. getSubstring and getTextWithMarks join the two again by fetching the plain text and
 * letting writeMarks put each time in its place. Taking marks out and putting them back works on a
 * whole run at once.
 */
#include "data/Text.h"

#include <algorithm>
#include <atomic>

#include "base/Constants.h"

#include "data/DocumentChange.h"
#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/TextLookup.h"

Text::Text(std::wstring titleIn, const std::shared_ptr<Memo>& memo,
           const std::shared_ptr<Project>& project)
    : Memoable(memo)
    , title(std::move(titleIn))
{
    setProject(project);
}

Text::Text(std::wstring titleIn, const std::vector<std::wstring>& paragraphs,
           const std::shared_ptr<Memo>& memo, const std::shared_ptr<Project>& project)
    : Memoable(memo)
    , Document(paragraphs)
    , title(std::move(titleIn))
{
    setProject(project);
}

Text::Text(std::wstring titleIn, std::wstring content, std::vector<int> paragraphStarts,
           const std::shared_ptr<Memo>& memo, const std::shared_ptr<Project>& project)
    : Memoable(memo)
    , Document(std::move(content), std::move(paragraphStarts))
    , title(std::move(titleIn))
{
    setProject(project);
}

void Text::setTitle(const std::wstring& value)
{
    title = value;
    // Comes after the assignment, so getTitle already answers the new title when the registry is
    // told.
    DocumentRegistry::titleChanged(this);
}

std::wstring Text::getPassageLocation(const Range& range) const
{
    return getTitle() + L", " + Document::getPassageLocation(range);
}

std::wstring Text::toString() const
{
    return L"\"" + title + L"\": " + describe(true);
}

int Text::hashCode() const
{
    // The media path and the marks are not added here, so changing either leaves this hash as it
    // was.
    return HashCodeBuilder().append(Document::hashCode()).append(title).toHashCode();
}

namespace {

// Last to first, so the offsets of the marks still to do stay valid. A mark
// whose character is missing is written in front of the character there, so
// no real text is lost.
void writeMarks(std::wstring& text, const std::vector<TimestampMark>& marks, int start, bool displayForm)
{
    for (auto mark = marks.rbegin(); mark != marks.rend(); ++mark) {
        // The text begins at content position start: with start 10, a mark at 13 has offset 3. A
        // mark before start would give a negative difference, which the cast turns into a huge
        // number, so the test below skips it like one beyond the end. A mark exactly at the end is
        // appended.
        size_t offset = static_cast<size_t>(mark->position - start);
        if (offset > text.size())
            continue;
        const bool onPlaceholder = offset < text.size() && text[offset] == TIMESTAMP_MARK_CHAR;
        text.replace(offset, onPlaceholder ? 1 : 0,
                     displayForm ? mark->timestamp.getText() : mark->timestamp.toFileText());
    }
}

} // namespace

std::wstring Text::getSubstring(const Range& range) const
{
    std::wstring text = Document::getSubstring(range);
    writeMarks(text, getTimestampsIn(range), range.getStart(), false);
    return text;
}

std::wstring Text::getTextWithMarks(const Range& range) const
{
    std::wstring text = getRangeText(range);
    writeMarks(text, getTimestampsIn(range), range.getStart(), true);
    return text;
}

std::wstring Text::getMemoCaption(const Memo&, const Range&) const
{
    return lookupText(L"COMMENT_OF_TEXT") + L": " + getTitle();
}

namespace {

// One count for all texts. Relaxed order is enough because no other data is published through it.
std::atomic<std::uint64_t> singleMarkEdits{0};

} // namespace

std::uint64_t Text::getSingleMarkEdits()
{
    return singleMarkEdits.load(std::memory_order_relaxed);
}

void Text::addTimestamp(int position, int milliseconds)
{
    singleMarkEdits.fetch_add(1, std::memory_order_relaxed);
    // Stopping at the first mark at or after the position keeps the list sorted: a new mark at 9
    // among marks at 5, 9 and 12 goes in front of the old 9, and getTimestampAt then answers the
    // new one.
    auto at = std::find_if(timestamps.begin(), timestamps.end(),
                           [&](const TimestampMark& m) { return m.position >= position; });
    timestamps.insert(at, TimestampMark{position, Timestamp(milliseconds)});
}

void Text::removeTimestampAt(int position)
{
    singleMarkEdits.fetch_add(1, std::memory_order_relaxed);
    // Drops all marks of the position, not just the newest. The count has risen even if none
    // matches.
    std::erase_if(timestamps, [&](const TimestampMark& m) { return m.position == position; });
}

void Text::setTimestampAt(int position, const Timestamp& timestamp)
{
    for (auto& mark : timestamps)
        if (mark.position == position)
            mark.timestamp = timestamp;
}

// A negative amount keeps the list sorted only if no mark stands between position + amount and
// position. With marks at 5 and 8, moving from 8 by -2 gives 5 and 6, but by -4 it would give 5
// and 4, and the halving searches need rising positions.
void Text::shiftTimestamps(int position, int amount)
{
    for (auto& mark : timestamps)
        if (mark.position >= position)
            mark.position += amount;
    notifyChange(Range(position, amount), DocumentChange::SHIFTED, DocumentChange::TIMESTAMPS);
}

Timestamp Text::getTimestampAt(int position) const
{
    // Asked for every mark shown in a painted paragraph: halving, not a walk
    // over the thousands of marks of a long transcript.
    const auto found = firstMarkFrom(position);
    return found != timestamps.end() && found->position == position ? found->timestamp : Timestamp();
}

std::vector<TimestampMark>::const_iterator Text::firstMarkFrom(int position) const
{
    return std::lower_bound(timestamps.begin(), timestamps.end(), position,
                            [](const TimestampMark& mark, int p) { return mark.position < p; });
}

TimestampMark Text::getTimestampBefore(int position) const
{
    TimestampMark found;
    for (const auto& mark : timestamps) {
        if (mark.position >= position)
            break;
        // Overwritten until the walk reaches the position, so among several marks at the nearest
        // earlier position the last in the list is answered.
        found = mark;
    }
    return found;
}

TimestampMark Text::getTimestampAfter(int position) const
{
    for (const auto& mark : timestamps)
        if (mark.position > position)
            return mark;
    return TimestampMark{};
}

std::vector<TimestampMark> Text::takeTimestampsIn(const Range& range)
{
    const auto first = std::lower_bound(timestamps.begin(), timestamps.end(), range.getStart(),
                                        [](const TimestampMark& mark, int p) { return mark.position < p; });
    // Searching from first on means an empty range gives first == last, and nothing is taken. The
    // end is exclusive: a range from 4 to 7 takes marks at 4 to 6.
    const auto last = std::lower_bound(first, timestamps.end(), range.getEnd(),
                                       [](const TimestampMark& mark, int p) { return mark.position < p; });
    // Copied before the erase, which invalidates both iterators.
    std::vector<TimestampMark> taken(first, last);
    timestamps.erase(first, last);
    return taken;
}

void Text::putBackTimestamps(const std::vector<TimestampMark>& marks)
{
    // front() below needs at least one mark.
    if (marks.empty())
        return;
    const auto at = std::lower_bound(timestamps.begin(), timestamps.end(), marks.front().position,
                                     [](const TimestampMark& mark, int p) { return mark.position < p; });
    // The run goes in as one block at the place of its first mark: 4 and 7 return between 2 and 9.
    // The block itself is not sorted or merged with marks already there.
    timestamps.insert(at, marks.begin(), marks.end());
}

std::vector<TimestampMark> Text::getTimestampsIn(const Range& range) const
{
    std::vector<TimestampMark> result;
    for (auto mark = firstMarkFrom(range.getStart()); mark != timestamps.end() && mark->position < range.getEnd();
         ++mark)
        result.push_back(*mark);
    return result;
}
