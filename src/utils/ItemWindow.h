// Which items of a long list along one axis get a window or a painted element:
// those in view and a margin on either side, so a small scroll shows no gap
// before the next placing. A table's rows and columns are laid out at one
// pitch (item i starts at i * pitch), a list's rows each at its own top;
// nothing here needs a display, so both share the same arithmetic.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

// The items first up to, not including, last.
struct ItemSpan {
    int first = 0;
    int last = 0;

    bool empty() const { return first >= last; }
    int size() const { return empty() ? 0 : last - first; }
    bool contains(int item) const { return item >= first && item < last; }
    // Every item of the other span is in this one; an empty span is in any.
    bool covers(const ItemSpan& other) const
    {
        return other.empty() || (first <= other.first && other.last <= last);
    }
    bool operator==(const ItemSpan&) const = default;
};

// The items of count laid out at the pitch that reach into the view from
// viewStart on, viewLength long, and margin more on either side, within the
// list. A pitch or a view length of 0 or less gives the empty span.
ItemSpan itemsInView(int count, int pitch, int viewStart, int viewLength, int margin);

// The span to keep for the view: held while it still covers every item in
// view (and lies within the list), else the items in view with the margin.
// So a scroll moves the elements' span only once every margin items.
ItemSpan heldItems(const ItemSpan& held, int count, int pitch, int viewStart, int viewLength, int margin);

// Which item each slot shows next, given what each shows now (-1: nothing)
// and the items that want one: a slot whose item is still wanted keeps it,
// the other wanted items go to the free slots in order, and those left over
// to new slots appended at the end; slots without a wanted item show -1.
std::vector<int> assignSlots(const std::vector<int>& shown, const ItemSpan& wanted);

// A row of a list whose rows have heights of their own: its top, the room it
// takes with its gaps, and whether it is shown (a hidden row gets no window).
struct RowPlace {
    int top = 0;
    int extent = 0;
    bool shown = true;
};

// The shown rows that get a window, in order: those that reach into the view
// from viewTop on, viewLength long, and margin shown rows above and below it.
// place(i) gives row i's place; the rows' ends ascend, a hidden row ends
// where it starts.
template <class Place>
std::vector<int> rowsToWindow(int count, Place place, int viewTop, int viewLength, int margin)
{
    const auto end = [&place](int row) {
        const RowPlace at = place(row);
        return at.top + (at.shown ? at.extent : 0);
    };
    int first = 0;
    for (int length = count; length > 0;) {
        const int half = length / 2;
        if (end(first + half) <= viewTop) {
            first += half + 1;
            length -= half + 1;
        } else {
            length = half;
        }
    }
    std::vector<int> rows;
    for (int row = first, above = margin; row > 0 && above > 0;)
        if (place(--row).shown) {
            rows.push_back(row);
            --above;
        }
    std::reverse(rows.begin(), rows.end());
    const int viewBottom = viewTop + viewLength;
    for (int row = first, below = margin; row < count; ++row) {
        const RowPlace at = place(row);
        if (!at.shown)
            continue;
        if (at.top >= viewBottom && below-- <= 0)
            break;
        rows.push_back(row);
    }
    return rows;
}

// What the windows of a list do next. A slot whose key is wanted keeps it
// (its row may have moved); one held aside while its key is not wanted stays
// bound off its row (kept); the others are free. The wanted rows no slot shows
// go, in row order, to the free slots and then to new ones.
struct SlotPlan {
    static constexpr int kept = -2;
    static constexpr int freed = -1;
    // Per slot: the row it shows, kept or freed.
    std::vector<int> rows;
    std::vector<int> unserved;
};

// shown: the key of each slot (null: none); heldAside: the slots kept while
// their key is not wanted; wanted: the keys with their rows.
SlotPlan planSlots(const std::vector<const void*>& shown, const std::vector<bool>& heldAside,
                   const std::vector<std::pair<const void*, int>>& wanted);
