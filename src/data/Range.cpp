/*
 * Computes with half-open stretches: the end is the first position after the range, so neighbours
 * share an edge but no position. The public constructor normalises its input, while results built
 * with Raw and the changing operations keep the values they are given.
 */
#include "data/Range.h"

#include <algorithm>
#include <iostream>

#include "data/DataItem.h"

// Raw preserves the -1; the public constructor would turn these values into start 0, length 0.
const Range Range::NONE(0, -1, Raw{});

Range::Range(int startIn, int lengthIn)
    : start(startIn)
    , length(lengthIn)
{
    if (length < 0) {
        start += length;
        length = -length;
    }
    // Cut at 0 whatever produced the negative start, so that no range from
    // this constructor reaches before the text.
    if (start < 0) {
        // The end stays put while the front is cut: (2, -5) is first turned into (-3, 5) and then
        // becomes (0, 2).
        length += start;
        start = 0;
    }
}

Range Range::fromStartEnd(int startIn, int end)
{
    int len = end - startIn;
    if (len < 0)
        return Range(0, 0, Raw{});
    return Range(startIn, len, Raw{});
}

Range Range::hull(const Range& a, const Range& b)
{
    int lo = std::min(a.start, b.start);
    int hi = std::max(a.getEnd(), b.getEnd());
    return Range(lo, hi - lo);
}

Range Range::popFrontHull(std::list<Range>& ranges)
{
    Range first = ranges.front();
    ranges.pop_front();
    int lo = first.start;
    int hi = first.getEnd();
    for (const Range& r : ranges) {
        lo = std::min(lo, r.start);
        hi = std::max(hi, r.getEnd());
    }
    return Range(lo, hi - lo);
}

void Range::intersect(const Range& a, const Range& b, Range& out)
{
    int lo = std::max(a.start, b.start);
    // Ranges that just meet give length 0 at the meeting point: (2, 3) and (5, 3) yield (5, 0).
    int len = std::min(a.getEnd(), b.getEnd()) - lo;
    out = len < 0 ? Range(0, 0, Raw{}) : Range(lo, len, Raw{});
}

int Range::getLastPosition() const
{
    if (length <= 0)
        std::cerr << "Range with length <= 0 has no last position." << std::endl;
    return start + length - 1;
}

bool Range::containsRange(int otherStart, int otherLength) const
{
    return start <= otherStart && otherStart + otherLength <= getEnd();
}

bool Range::touches(const Range& other) const
{
    const Range& first = other.start < start ? other : *this;
    const Range& last = other.getEnd() > getEnd() ? other : *this;
    return first.getEnd() >= last.start;
}

bool Range::overlaps(const Range& other) const
{
    // Needed for empty ranges: without it, (5, 3) would overlap (5, 0), because the longer range
    // is then both first and last below.
    if (start == other.getEnd() || getEnd() == other.start)
        return false;
    const Range& first = other.start < start ? other : *this;
    const Range& last = other.getEnd() > getEnd() ? other : *this;
    return first.getEnd() > last.start;
}

Range Range::intersection(int otherStart, int otherLength) const
{
    int lo = std::max(start, otherStart);
    int hi = std::min(getEnd(), otherStart + otherLength);
    if (hi >= lo)
        return Range(lo, hi - lo);
    return Range(0, 0, Raw{});
}

bool Range::operator<(const Range& other) const
{
    if (start != other.start)
        return start < other.start;
    return length < other.length;
}

int Range::hashCode() const
{
    return HashCodeBuilder().append(start).append(length).toHashCode();
}

void Range::growAtStart(int n)
{
    start -= n;
    length += n;
}

void Range::unite(const Range& other)
{
    // Both edges are taken before either field changes, since getEnd() depends on both.
    int lo = std::min(start, other.start);
    int hi = std::max(getEnd(), other.getEnd());
    start = lo;
    length = hi - lo;
}

bool Range::extendTo(int position)
{
    // A position equal to the end changes nothing: (2, 3) stays as it is for 5 but becomes (2, 5)
    // for 7.
    if (position > getEnd()) {
        length = position - start;
        return true;
    }
    if (position < start) {
        // The length must be set while start is still the old one: (4, 3) extended to 1 gives
        // length 6, then start 1.
        length = getEnd() - position;
        start = position;
        return true;
    }
    return false;
}
