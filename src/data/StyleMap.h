// A document's character formatting, kept apart from its text: per style flag
// a list of runs (ranges of content positions), sorted by start and free of
// overlaps. Runs may touch; only the joining operations merge them. Sorted and
// free of overlaps, the runs' ends rise with their starts, so the runs near a
// position are found by halving rather than a walk of the list.
#pragma once

#include <array>
#include <list>
#include <map>
#include <set>
#include <vector>

#include "data/Range.h"

// Style flags; a position may carry any sum of them.
enum StyleFlag : int {
    STYLE_BOLD = 1,
    STYLE_ITALIC = 2,
    STYLE_UNDERLINE = 4,
    STYLE_STRIKETHROUGH = 8,
};

class StyleMap {
public:
    // The flags in the order every whole-map operation walks them.
    static constexpr std::array<int, 4> FLAGS = {STYLE_BOLD, STYLE_ITALIC, STYLE_UNDERLINE,
                                                 STYLE_STRIKETHROUGH};

    std::list<Range> getRanges(int flag) const;
    // Copies of the flag's runs that share a position with the range.
    std::list<Range> getOverlapping(const Range& range, int flag) const;
    std::set<int> getStarts(int flag) const;
    // Exclusive ends.
    std::set<int> getEnds(int flag) const;
    // The hull of all runs of the four flags; start 0, length -1 when there
    // are none.
    Range getExtent() const;
    bool hasRuns() const;
    // The runs that share a position with the range, cut to it, at their
    // absolute positions.
    StyleMap getStylesIn(const Range& range) const;
    static StyleMap merge(const StyleMap& a, const StyleMap& b);
    int hashCode() const;

    // Puts the run in its sorted place without joining.
    void insertSorted(const Range& range, int flag);
    // Adds the run, absorbing every run it touches.
    void addRange(const Range& range, int flag);
    // Cuts the range out of the flag's runs (splitting, shortening, dropping).
    void removeRange(const Range& range, int flag);
    void shift(int offset);
    // Follows text of range.length inserted at range.start: runs from there on
    // move, a run that holds the position or ends at it grows.
    void adjustForInsertion(const Range& range);
    // Follows text removed at range: cuts it out, moves later runs back and
    // rejoins a run split by the removal.
    void adjustForRemoval(const Range& range);
    // Replaces the runs inside the other map's extent by the other's runs.
    void replaceWithin(const StyleMap& other);

    bool operator==(const StyleMap& other) const { return runs == other.runs; }

private:
    using Runs = std::vector<Range>;

    const Runs* find(int flag) const;
    // The start or end of every run of the flag.
    std::set<int> collect(int flag, int (Range::*edge)() const) const;

    std::map<int, Runs> runs;
};
