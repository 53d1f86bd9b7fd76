// A stretch of a document's content: start position and length, counted in
// characters (code points) from 0. A plain value.
#pragma once

#include <list>

class Range {
public:
    // The range that stands for no particular place: start 0, length -1.
    static const Range NONE;

    constexpr Range() = default;
    // Turns a negative length around and cuts off anything before position 0,
    // so the result never starts before 0.
    Range(int start, int length);

    // Start and the length up to end; start 0, length 0 when end < start.
    static Range fromStartEnd(int start, int end);
    // The smallest range that covers both, normalised like the constructor.
    static Range hull(const Range& a, const Range& b);
    // Removes the first range of the list and answers the hull of it and of
    // every range left in the list. The list must not be empty.
    static Range popFrontHull(std::list<Range>& ranges);
    // The common part of a and b into out; start 0, length 0 when they do not
    // meet.
    static void intersect(const Range& a, const Range& b, Range& out);

    int getStart() const { return start; }
    int getLength() const { return length; }
    int getEnd() const { return start + length; }
    // start + length - 1; reports on stderr when the range holds no position.
    int getLastPosition() const;

    bool contains(int position) const { return start <= position && position < getEnd(); }
    bool containsRange(int otherStart, int otherLength) const;
    // Overlapping or meeting end to start.
    bool touches(const Range& other) const;
    // Sharing at least one position; ranges that merely meet do not overlap.
    bool overlaps(const Range& other) const;
    Range intersection(int otherStart, int otherLength) const;

    bool operator==(const Range& other) const = default;
    // Smaller start first, then smaller length.
    bool operator<(const Range& other) const;
    int hashCode() const;

    // The changing operations store raw values without normalising.
    void setStart(int value) { start = value; }
    void setLength(int value) { length = value; }
    void shift(int n) { start += n; }
    void growAtStart(int n);
    void growAtEnd(int n) { length += n; }
    void unite(const Range& other);
    // Widens the range so that position lies at its start or end; answers
    // whether it changed.
    bool extendTo(int position);

private:
    struct Raw {};
    constexpr Range(int start, int length, Raw)
        : start(start)
        , length(length)
    {
    }

    int start = 0;
    int length = 0;
};
