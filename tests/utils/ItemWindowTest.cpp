#include "utils/ItemWindow.h"

#include <gtest/gtest.h>

namespace {

TEST(ItemWindow, EvenItemsInViewWithTheirMargin)
{
    struct Case {
        int count, pitch, viewStart, viewLength, margin;
        ItemSpan expected;
    };
    const Case cases[] = {
        {10, 10, 0, 30, 0, {0, 3}},    // exactly three items
        {10, 10, 5, 30, 0, {0, 4}},    // a part of the first and of the fourth
        {10, 10, 10, 1, 0, {1, 2}},    // one pixel of the second
        {10, 10, 9, 2, 0, {0, 2}},     // the last pixel of one, the first of the next
        {10, 10, 40, 30, 2, {2, 9}},   // the margin on either side
        {10, 10, 0, 30, 5, {0, 8}},    // no margin before the first item
        {10, 10, 80, 100, 3, {5, 10}}, // the view beyond the last item
        {10, 10, 200, 30, 3, {}},      // nothing in view
        {10, 10, -20, 30, 0, {0, 1}},  // a view that starts before the list
        {10, 10, -40, 30, 4, {}},      // a view wholly before it
        {0, 10, 0, 30, 2, {}},         // no items
        {10, 0, 0, 30, 2, {}},         // no pitch
        {10, 10, 0, 0, 2, {}},         // no view
        {3000, 48, 48 * 1000 + 47, 500, 8, {992, 1020}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.count << " at " << c.pitch << ", view " << c.viewStart << "+"
                                          << c.viewLength << ", margin " << c.margin);
        const ItemSpan span = itemsInView(c.count, c.pitch, c.viewStart, c.viewLength, c.margin);
        EXPECT_EQ(span.first, c.expected.first);
        EXPECT_EQ(span.last, c.expected.last);
    }
}

TEST(ItemWindow, AHeldSpanMovesOnlyWhenTheViewLeavesIt)
{
    // 100 items of 10, a view of 50, a margin of 5.
    ItemSpan held = heldItems({}, 100, 10, 0, 50, 5);
    EXPECT_EQ(held, (ItemSpan{0, 10}));
    // Scrolling by one item at a time keeps it until the view reaches past it.
    for (int start = 10; start <= 50; start += 10)
        EXPECT_EQ(heldItems(held, 100, 10, start, 50, 5), held) << start;
    held = heldItems(held, 100, 10, 51, 50, 5);
    EXPECT_EQ(held, (ItemSpan{0, 16}));
    // A jump takes the span along; a shorter list and an empty view drop it.
    EXPECT_EQ(heldItems(held, 100, 10, 900, 50, 5), (ItemSpan{85, 100}));
    EXPECT_EQ(heldItems(held, 12, 10, 0, 50, 5), (ItemSpan{0, 10}));
    EXPECT_TRUE(heldItems(held, 100, 10, 0, 0, 5).empty());
    EXPECT_TRUE(heldItems(held, 0, 10, 0, 50, 5).empty());
}

TEST(ItemWindow, SlotsKeepTheirItemsAndTheFreeOnesTakeTheRest)
{
    struct Case {
        std::vector<int> shown;
        ItemSpan wanted;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {{}, {0, 3}, {0, 1, 2}},
        {{0, 1, 2}, {1, 4}, {3, 1, 2}},            // the freed slot takes the new item
        {{5, -1, 6}, {5, 7}, {5, -1, 6}},          // nothing to move
        {{5, 6, 7}, {0, 2}, {0, 1, -1}},           // a jump: every slot free
        {{2, 2, 3}, {2, 5}, {2, 4, 3}},            // a doubled item is served once
        {{1}, {0, 3}, {1, 0, 2}},                  // new slots at the end
        {{0, 1}, {}, {-1, -1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(assignSlots(c.shown, c.wanted), c.expected);
}

TEST(ItemWindow, ShownRowsInViewWithAShownRowAboveAndBelow)
{
    // Rows of 10 with gaps, the third and the sixth hidden (below collapsed
    // codes): tops 0, 10, 20, 20, 30, 40, 40, 50.
    const std::vector<RowPlace> rows{{0, 10},  {10, 10}, {20, 10, false}, {20, 10}, {30, 10},
                                      {40, 10, false}, {40, 10}, {50, 10}};
    const auto place = [&rows](int i) { return rows[std::size_t(i)]; };
    struct Case {
        int viewTop, viewLength, margin;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {0, 15, 1, {0, 1, 3}},        // one shown row below, over the hidden one
        {20, 10, 1, {1, 3, 4}},       // the hidden row at the view's top is skipped
        {25, 20, 1, {1, 3, 4, 6, 7}}, // across the second hidden row
        {45, 100, 1, {4, 6, 7}},      // to the end
        {0, 15, 0, {0, 1}},
        {200, 10, 1, {7}},            // beyond the list: the last shown row above
        {-10, 5, 2, {0, 1}},          // above the list: the margin below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "view " << c.viewTop << "+" << c.viewLength << ", margin " << c.margin);
        EXPECT_EQ(rowsToWindow(int(rows.size()), place, c.viewTop, c.viewLength, c.margin), c.expected);
    }
    EXPECT_TRUE(rowsToWindow(0, place, 0, 100, 1).empty());
}

TEST(ItemWindow, APlanKeepsShownItemsWhereverTheirRowsWentAndFreesTheRest)
{
    const int a = 0, b = 0, c = 0, d = 0;
    const void* const A = &a;
    const void* const B = &b;
    const void* const C = &c;
    const void* const D = &d;
    struct Case {
        std::vector<const void*> shown;
        std::vector<bool> aside;
        std::vector<std::pair<const void*, int>> wanted;
        std::vector<int> rows;
        std::vector<int> unserved;
    };
    const int kept = SlotPlan::kept;
    const int freed = SlotPlan::freed;
    const Case cases[] = {
        // B moved from row 1 to row 4 and keeps its window; A's goes.
        {{A, B}, {false, false}, {{C, 3}, {B, 4}, {D, 5}}, {freed, 4}, {3, 5}},
        // A dragged label stays bound off its row; an unbound slot is free.
        {{A, nullptr}, {true, true}, {{B, 7}}, {kept, freed}, {7}},
        // Held aside but wanted: it shows its row.
        {{A}, {true}, {{A, 2}}, {2}, {}},
        // Two slots of one item: the second is free.
        {{A, A}, {false, false}, {{A, 0}}, {0, freed}, {}},
        {{}, {}, {{D, 9}, {C, 8}}, {}, {8, 9}},
    };
    for (const Case& c : cases) {
        const SlotPlan plan = planSlots(c.shown, c.aside, c.wanted);
        EXPECT_EQ(plan.rows, c.rows);
        EXPECT_EQ(plan.unserved, c.unserved);
    }
}

} // namespace
