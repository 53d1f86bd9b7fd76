/*
 * Checks StyleMap, which keeps a sorted list of runs for each style flag and moves them along as
 * text is inserted or removed. Small cases with worked positions come first: adding, cutting,
 * shifting, copying out and replacing. The last test applies random operations both to a map and
 * to a vector holding the flags of each position, and compares the two after every step.
 */
#include "data/StyleMap.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using Runs = std::list<Range>;

TEST(StyleMapTest, AddJoinsTouchingRuns)
{
    StyleMap map;
    EXPECT_TRUE(map.getRanges(STYLE_BOLD).empty());
    map.addRange(Range(3, 2), STYLE_BOLD);
    // The first run ends at 5, where this one starts, so they become one run from 3 to 9.
    map.addRange(Range(5, 4), STYLE_BOLD);
    EXPECT_EQ(map.getRanges(STYLE_BOLD), Runs{Range(3, 6)});

    StyleMap apart;
    // The later run is added first, yet the list comes out sorted. Position 5 lies between the
    // two, so they stay apart, while the extent spans the gap from 3 to 7.
    apart.addRange(Range(6, 1), STYLE_BOLD);
    apart.addRange(Range(3, 2), STYLE_BOLD);
    EXPECT_EQ(apart.getRanges(STYLE_BOLD), (Runs{Range(3, 2), Range(6, 1)}));
    EXPECT_EQ(apart.getExtent(), Range(3, 4));
    EXPECT_EQ(StyleMap().getExtent(), Range::NONE);
}

TEST(StyleMapTest, RemoveCutsRuns)
{
    struct Case {
        Range cut;
        Runs left;
    };
    // Each cut is made in a fresh run from 0 to 10. The empty cut leaves two runs that touch at 5,
    // so touching runs can exist in a map: adding joins them, cutting does not.
    const Case cases[] = {
        {Range(4, 2), {Range(0, 4), Range(6, 4)}},  // split
        {Range(0, 10), {}},                          // dropped
        {Range(10, 2), {Range(0, 10)}},              // only touches: unchanged
        {Range(8, 5), {Range(0, 8)}},                // right part cut
        {Range(5, 0), {Range(0, 5), Range(5, 5)}},   // empty cut inside splits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cut.getStart() << "+" << c.cut.getLength());
        StyleMap map;
        map.addRange(Range(0, 10), STYLE_ITALIC);
        map.removeRange(c.cut, STYLE_ITALIC);
        EXPECT_EQ(map.getRanges(STYLE_ITALIC), c.left);
    }
}

TEST(StyleMapTest, FollowsInsertedText)
{
    StyleMap map;
    // Each flag has its own list, so four positions relative to the insertion at 5 can be tried in
    // one map without the runs affecting each other.
    map.addRange(Range(0, 5), STYLE_BOLD);
    map.addRange(Range(5, 2), STYLE_ITALIC);
    map.addRange(Range(2, 5), STYLE_UNDERLINE);
    map.addRange(Range(1, 2), STYLE_STRIKETHROUGH);
    map.adjustForInsertion(Range(5, 3));
    EXPECT_EQ(map.getRanges(STYLE_BOLD), Runs{Range(0, 8)});      // ends at it: grows
    EXPECT_EQ(map.getRanges(STYLE_ITALIC), Runs{Range(8, 2)});    // starts at it: moves
    EXPECT_EQ(map.getRanges(STYLE_UNDERLINE), Runs{Range(2, 8)}); // holds it: grows
    EXPECT_EQ(map.getRanges(STYLE_STRIKETHROUGH), Runs{Range(1, 2)});
}

TEST(StyleMapTest, FollowsRemovedText)
{
    StyleMap split;
    split.addRange(Range(0, 10), STYLE_BOLD);
    // The run loses the two removed positions and closes up again, 10 - 2 = 8, instead of staying
    // split.
    split.adjustForRemoval(Range(4, 2));
    EXPECT_EQ(split.getRanges(STYLE_BOLD), Runs{Range(0, 8)});

    StyleMap meeting;
    meeting.addRange(Range(0, 5), STYLE_ITALIC);
    meeting.addRange(Range(8, 2), STYLE_ITALIC);
    // The second run moves from 8 to 5, where the first one ends, and the two join into 0 to 7.
    meeting.adjustForRemoval(Range(5, 3));
    EXPECT_EQ(meeting.getRanges(STYLE_ITALIC), Runs{Range(0, 7)});

    StyleMap later;
    later.addRange(Range(20, 2), STYLE_UNDERLINE);
    later.adjustForRemoval(Range(5, 3));
    EXPECT_EQ(later.getRanges(STYLE_UNDERLINE), Runs{Range(17, 2)});

    // Touching runs, as a loaded file may hold them, with nothing before the
    // first one moved: the next one moved joins it, and only that one.
    const struct {
        Runs runs;
        Range removed;
        Runs expected;
    } leading[] = {
        {{Range(5, 2), Range(7, 2)}, Range(0, 2), {Range(3, 4)}},
        {{Range(5, 2), Range(7, 2), Range(9, 1)}, Range(0, 2), {Range(3, 4), Range(7, 1)}},
        {{Range(5, 2), Range(8, 2)}, Range(0, 2), {Range(3, 2), Range(6, 2)}},
        {{Range(0, 2), Range(5, 2), Range(7, 2)}, Range(3, 1), {Range(0, 2), Range(4, 2), Range(6, 2)}},
    };
    // In the second case the runs move to 3, 5 and 7. The first two join into 3 to 7, and the
    // third stays separate although it touches them. In the last case a run lies before the
    // removal, so the moved runs at 4 and 6 are not joined.
    for (const auto& c : leading) {
        SCOPED_TRACE(testing::Message() << "case " << &c - leading);
        StyleMap map;
        // Inserting this way keeps touching runs separate, where addRange would join them before
        // the removal is tried.
        for (const Range& run : c.runs)
            map.insertSorted(run, STYLE_BOLD);
        map.adjustForRemoval(c.removed);
        EXPECT_EQ(map.getRanges(STYLE_BOLD), c.expected);
    }
}

TEST(StyleMapTest, StylesInAndReplaceWithin)
{
    StyleMap map;
    map.addRange(Range(0, 6), STYLE_BOLD);
    map.addRange(Range(9, 3), STYLE_ITALIC);
    // The part is cut to positions 4 to 8 but keeps the map's own positions: bold from 0 to 6
    // becomes 4 to 6, not 0 to 2.
    StyleMap part = map.getStylesIn(Range(4, 4));
    EXPECT_EQ(part.getRanges(STYLE_BOLD), Runs{Range(4, 2)});
    EXPECT_TRUE(part.getRanges(STYLE_ITALIC).empty());

    StyleMap target;
    for (int flag : StyleMap::FLAGS)
        target.addRange(Range(8, 10), flag);
    StyleMap other;
    other.addRange(Range(10, 5), STYLE_BOLD);
    // The other map's extent, 10 to 15, is replaced for all flags, also for those it does not
    // have. Bold is cut there and put back, joining up to 8 to 18 again; italic keeps a hole from
    // 10 to 15.
    target.replaceWithin(other);
    EXPECT_EQ(target.getRanges(STYLE_BOLD), Runs{Range(8, 10)});
    EXPECT_EQ(target.getRanges(STYLE_ITALIC), (Runs{Range(8, 2), Range(15, 3)}));

    StyleMap unchanged = target;
    // An empty map has no extent, so it replaces nothing instead of clearing the target.
    target.replaceWithin(StyleMap());
    EXPECT_EQ(target, unchanged);
}

TEST(StyleMapTest, HashIgnoresFlagsOutsideTheTable)
{
    StyleMap a;
    a.addRange(Range(1, 2), STYLE_BOLD);
    StyleMap b = a;
    // Flag 16 is not one of the four in the table, so its run must leave the hash alone. The hash
    // folds in the start and length of the single bold run, 1 and 2.
    b.addRange(Range(5, 5), 16);
    EXPECT_EQ(a.hashCode(), b.hashCode());
    EXPECT_EQ(a.hashCode(), (17 * 31 + 1) * 31 + 2);
    b.addRange(Range(5, 5), STYLE_STRIKETHROUGH);
    EXPECT_NE(a.hashCode(), b.hashCode());
}

// The runs are found by halving, which holds only while every operation keeps
// them sorted and apart. Random operations on a map and on a plain table of
// flags per position must agree at every step, and the runs stay sorted and
// free of overlaps.
TEST(StyleMapTest, RandomOperationsAgreeWithAPlainTable)
{
    // Fixed seeds make a failing sequence repeatable, and the trace names the seed.
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        // Gives 0 to n - 1, and 0 when n is not positive, which avoids a division by zero.
        auto below = [&](int n) { return n <= 0 ? 0 : static_cast<int>(random() % static_cast<unsigned>(n)); };
        StyleMap map;
        // One entry for each text position, holding the flags set there combined by OR.
        std::vector<int> table(60, 0);
        // The range has at least one position and ends within the table: a start at 59 of 60
        // leaves 1 + below(1) = 1 as the length.
        auto anyRange = [&] {
            const int start = below(static_cast<int>(table.size()));
            return Range(start, 1 + below(std::min<int>(12, static_cast<int>(table.size()) - start)));
        };
        auto set = [](std::vector<int>& flags, const Range& range, int flag, bool on) {
            for (int p = range.getStart(); p < range.getEnd() && p < static_cast<int>(flags.size()); ++p)
                flags[p] = on ? flags[p] | flag : flags[p] & ~flag;
        };
        for (int step = 0; step < 400; ++step) {
            const int flag = StyleMap::FLAGS[below(4)];
            const int op = below(6);
            // Two of the six numbers add, so that runs pile up faster than single removals clear
            // them.
            if (op == 0 || op == 1) {
                const Range range = anyRange();
                map.addRange(range, flag);
                set(table, range, flag, true);
            } else if (op == 2) {
                const Range range = anyRange();
                map.removeRange(range, flag);
                set(table, range, flag, false);
            } else if (op == 3 && table.size() < 120) {
                // The position may equal the size, which inserts at the very end of the text.
                const int at = below(static_cast<int>(table.size()) + 1);
                const int length = 1 + below(5);
                map.adjustForInsertion(Range(at, length));
                // A run holding the position or ending right at it grows.
                const int grown = at > 0 ? table[at - 1] : 0;
                // New positions copy the flags of the one before them; at position 0 nothing lies
                // before, so they stay plain.
                table.insert(table.begin() + at, length, grown);
            } else if (op == 4 && table.size() > 20) {
                // This runs only above 20 positions and removes at most 12, so at least 9 are left
                // and the table never becomes empty.
                const Range range = anyRange();
                map.adjustForRemoval(range);
                table.erase(table.begin() + range.getStart(), table.begin() + range.getEnd());
            } else {
                // Besides its own number, this branch takes the insertions and removals refused
                // because of the table's size.
                StyleMap other;
                std::vector<int> incoming(table.size(), 0);
                // Counting down to 0 inclusive adds one to four ranges, so the other map always
                // has an extent.
                for (int n = below(4); n >= 0; --n) {
                    const Range range = anyRange();
                    const int otherFlag = StyleMap::FLAGS[below(4)];
                    other.addRange(range, otherFlag);
                    set(incoming, range, otherFlag, true);
                }
                const Range extent = other.getExtent();
                map.replaceWithin(other);
                // Positions in the extent that no incoming run covers are set to 0, since
                // replacing clears them as well.
                for (int p = extent.getStart(); p < extent.getEnd(); ++p)
                    table[p] = incoming[p];
            }
            for (int f : StyleMap::FLAGS) {
                const Runs runs = map.getRanges(f);
                std::vector<int> covered(table.size(), 0);
                int lastEnd = -1;
                for (const Range& run : runs) {
                    // Equality is allowed because runs may touch; starting at -1 lets the first
                    // run begin at 0.
                    ASSERT_GE(run.getStart(), lastEnd) << "step " << step << ": runs out of order or overlapping";
                    ASSERT_GT(run.getLength(), 0);
                    ASSERT_LE(run.getEnd(), static_cast<int>(table.size()));
                    lastEnd = run.getEnd();
                    for (int p = run.getStart(); p < run.getEnd() && p < static_cast<int>(covered.size()); ++p)
                        covered[p] = 1;
                }
                // Comparing each position finds missing and surplus styling alike, however the
                // runs are divided.
                for (std::size_t p = 0; p < table.size(); ++p)
                    ASSERT_EQ(covered[p], (table[p] & f) ? 1 : 0) << "step " << step << " flag " << f << " at " << p;
            }
            const Range probe = anyRange();
            const StyleMap inside = map.getStylesIn(probe);
            for (int f : StyleMap::FLAGS)
                for (const Range& run : inside.getRanges(f))
                    EXPECT_TRUE(probe.containsRange(run.getStart(), run.getLength()));
        }
    }
}
