/*
 * Checks Range on plain numbers: how its constructor normalises a start and length, how ranges
 * meet, join, intersect and grow, and how they are ordered and hashed. The constructor test reads
 * start and length separately, while later tests mostly compare whole Range objects built by that
 * same constructor. The pair tables run as loops whose trace names the failing case.
 */
#include "data/Range.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    int start, length, wantStart, wantLength;
};

} // namespace

TEST(RangeTest, ConstructorNormalises)
{
    // A negative length first moves the start back, then a negative start becomes 0 and the length
    // loses what was cut. So (-2, -3) turns into start -5, length 3, and then into start 0, length
    // 3 - 5 = -2. The length is not held at 0.
    const Case cases[] = {
        {5, -3, 2, 3},   // turned around
        {-2, 5, 0, 3},   // cut at 0
        {-5, 2, 0, -3},  // entirely before 0
        {-1, 1, 0, 0},   //
        {-2, -3, 0, -2}, //
        {2, -5, 0, 2},   // turned around past 0: also cut, never a negative start
        {3, 4, 3, 4},    // unchanged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << ", " << c.length);
        Range r(c.start, c.length);
        EXPECT_EQ(r.getStart(), c.wantStart);
        EXPECT_EQ(r.getLength(), c.wantLength);
    }
    EXPECT_EQ(Range::NONE.getStart(), 0);
    EXPECT_EQ(Range::NONE.getLength(), -1);
}

TEST(RangeTest, FromStartEndAndHulls)
{
    // An end before the start gives (0, 0); it is not turned around as a negative length is.
    EXPECT_EQ(Range::fromStartEnd(7, 3), Range(0, 0));
    EXPECT_EQ(Range::fromStartEnd(3, 7), Range(3, 4));
    EXPECT_EQ(Range::hull(Range(4, 2), Range(9, 3)), Range(4, 8));

    // The hull spans the whole unsorted list, from 1 to 12, but only the front entry is taken off.
    std::list<Range> list{Range(4, 2), Range(1, 1), Range(9, 3)};
    EXPECT_EQ(Range::popFrontHull(list), Range(1, 11));
    EXPECT_EQ(list, (std::list<Range>{Range(1, 1), Range(9, 3)}));
}

TEST(RangeTest, LastPositionOfAnEmptyRangeIsReported)
{
    testing::internal::CaptureStderr();
    // The message does not stop the call: it still returns 4 + 0 - 1 = 3.
    EXPECT_EQ(Range(4, 0).getLastPosition(), 3);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Range with length <= 0 has no last position.\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(Range(4, 2).getLastPosition(), 5);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(RangeTest, TouchesAndOverlaps)
{
    struct Pair {
        Range a, b;
        bool touches, overlaps;
    };
    const Pair pairs[] = {
        {Range(0, 5), Range(5, 3), true, false},   // meet end to start
        {Range(0, 5), Range(6, 1), false, false},  // gap
        {Range(0, 10), Range(5, 0), true, true},   // empty range inside
        {Range(0, 10), Range(0, 0), true, false},  // empty range at the start
        {Range(0, 10), Range(10, 0), true, false}, // empty range at the end
        {Range(2, 3), Range(2, 3), true, true},    // equal
        {Range(5, 3), Range(0, 6), true, true},    // other first
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(testing::Message() << p.a.getStart() << "+" << p.a.getLength() << " / "
                                        << p.b.getStart() << "+" << p.b.getLength());
        // Both relations must be symmetric, so each pair is asked both ways round.
        EXPECT_EQ(p.a.touches(p.b), p.touches);
        EXPECT_EQ(p.b.touches(p.a), p.touches);
        EXPECT_EQ(p.a.overlaps(p.b), p.overlaps);
        EXPECT_EQ(p.b.overlaps(p.a), p.overlaps);
    }
}

TEST(RangeTest, Intersections)
{
    Range r(0, 5);
    EXPECT_EQ(r.intersection(5, 3), Range(5, 0));
    EXPECT_EQ(r.intersection(7, 2), Range(0, 0));
    EXPECT_EQ(r.intersection(2, 10), Range(2, 3));
    // The odd start value shows that a miss overwrites the result too.
    Range out(9, 9);
    Range::intersect(r, Range(7, 2), out);
    EXPECT_EQ(out, Range(0, 0));
    Range::intersect(r, Range(3, 9), out);
    EXPECT_EQ(out, Range(3, 2));
}

TEST(RangeTest, ChangingOperationsStoreRawValues)
{
    Range r(5, 5);
    // The range already ends at 10, so nothing changes and the call says so.
    EXPECT_FALSE(r.extendTo(10));
    EXPECT_TRUE(r.extendTo(12));
    EXPECT_EQ(r, Range(5, 7));
    EXPECT_TRUE(r.extendTo(3));
    EXPECT_EQ(r, Range(3, 9));

    Range raw(0, 0);
    // The changing calls skip the constructor's normalising, so negative values stay. Growing at
    // the start by 3 then gives start -7, length -2 + 3 = 1 and end -6.
    raw.setStart(-4);
    raw.growAtEnd(-2);
    EXPECT_EQ(raw.getStart(), -4);
    EXPECT_EQ(raw.getLength(), -2);
    raw.growAtStart(3);
    EXPECT_EQ(raw.getStart(), -7);
    EXPECT_EQ(raw.getEnd(), -6);
    Range u(2, 2);
    u.unite(Range(8, 1));
    EXPECT_EQ(u, Range(2, 7));
}

TEST(RangeTest, OrderAndHash)
{
    EXPECT_LT(Range(3, 9), Range(3, 10));
    EXPECT_LT(Range(2, 50), Range(3, 9));
    EXPECT_FALSE(Range(3, 9) < Range(3, 9));
    EXPECT_EQ(Range(1, 2).hashCode(), (17 * 31 + 1) * 31 + 2);
}
