#include "data/StyleMap.h"

#include <gtest/gtest.h>

using Runs = std::list<Range>;

TEST(StyleMapTest, AddJoinsTouchingRuns)
{
    StyleMap map;
    EXPECT_TRUE(map.getRanges(STYLE_BOLD).empty());
    map.addRange(Range(3, 2), STYLE_BOLD);
    map.addRange(Range(5, 4), STYLE_BOLD);
    EXPECT_EQ(map.getRanges(STYLE_BOLD), Runs{Range(3, 6)});

    StyleMap apart;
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
    split.adjustForRemoval(Range(4, 2));
    EXPECT_EQ(split.getRanges(STYLE_BOLD), Runs{Range(0, 8)});

    StyleMap meeting;
    meeting.addRange(Range(0, 5), STYLE_ITALIC);
    meeting.addRange(Range(8, 2), STYLE_ITALIC);
    meeting.adjustForRemoval(Range(5, 3));
    EXPECT_EQ(meeting.getRanges(STYLE_ITALIC), Runs{Range(0, 7)});

    StyleMap later;
    later.addRange(Range(20, 2), STYLE_UNDERLINE);
    later.adjustForRemoval(Range(5, 3));
    EXPECT_EQ(later.getRanges(STYLE_UNDERLINE), Runs{Range(17, 2)});
}

TEST(StyleMapTest, StylesInAndReplaceWithin)
{
    StyleMap map;
    map.addRange(Range(0, 6), STYLE_BOLD);
    map.addRange(Range(9, 3), STYLE_ITALIC);
    StyleMap part = map.getStylesIn(Range(4, 4));
    EXPECT_EQ(part.getRanges(STYLE_BOLD), Runs{Range(4, 2)});
    EXPECT_TRUE(part.getRanges(STYLE_ITALIC).empty());

    StyleMap target;
    for (int flag : StyleMap::FLAGS)
        target.addRange(Range(8, 10), flag);
    StyleMap other;
    other.addRange(Range(10, 5), STYLE_BOLD);
    target.replaceWithin(other);
    EXPECT_EQ(target.getRanges(STYLE_BOLD), Runs{Range(8, 10)});
    EXPECT_EQ(target.getRanges(STYLE_ITALIC), (Runs{Range(8, 2), Range(15, 3)}));

    StyleMap unchanged = target;
    target.replaceWithin(StyleMap());
    EXPECT_EQ(target, unchanged);
}

TEST(StyleMapTest, HashIgnoresFlagsOutsideTheTable)
{
    StyleMap a;
    a.addRange(Range(1, 2), STYLE_BOLD);
    StyleMap b = a;
    b.addRange(Range(5, 5), 16);
    EXPECT_EQ(a.hashCode(), b.hashCode());
    EXPECT_EQ(a.hashCode(), (17 * 31 + 1) * 31 + 2);
    b.addRange(Range(5, 5), STYLE_STRIKETHROUGH);
    EXPECT_NE(a.hashCode(), b.hashCode());
}
