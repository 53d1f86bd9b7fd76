/*
 * Checks how colours are read from "#RRGGBB" and "rgb(r, g, b)" text and written back, and that a
 * default-constructed RgbColour stands for "no colour", which unreadable text also gives.
 */
#include "base/RgbColour.h"

#include <gtest/gtest.h>

namespace {

TEST(RgbColour, ReadsTheWrittenFormAndRgbAndNothingElse)
{
    struct Case {
        const wchar_t* text;
        RgbColour expected;
    };
    // "#044B9B" is read in pairs: 04 is 4, 4B is 75, 9B is 155. Five or seven digits, a channel
    // above 255 and even a trailing blank make the whole text invalid.
    const Case cases[] = {
        {L"#044B9B", RgbColour(4, 75, 155)},
        {L"#ff00aA", RgbColour(255, 0, 170)},
        {L"rgb(1, 2, 3)", RgbColour(1, 2, 3)},
        {L"RGB(255,255,255)", RgbColour(255, 255, 255)},
        {L"", RgbColour()},
        {L"no colour", RgbColour()},
        {L"#04B9B", RgbColour()},
        {L"#044B9G", RgbColour()},
        {L"#044B9B0", RgbColour()},
        {L"rgb(256, 0, 0)", RgbColour()},
        {L"rgb(1, 2)", RgbColour()},
        {L"rgb(1, 2, 3) ", RgbColour()},
        {L"rgb(-1, 2, 3)", RgbColour()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "'" << c.text << "'");
        const RgbColour read = RgbColour::fromString(c.text);
        EXPECT_EQ(read.isOk(), c.expected.isOk());
        EXPECT_EQ(read.html(), c.expected.html());
    }
}

TEST(RgbColour, WritesCapitalHexAndPacksTheChannels)
{
    EXPECT_EQ(RgbColour(4, 75, 155).html(), L"#044B9B");
    EXPECT_EQ(RgbColour(0x12, 0xAB, 0xEF).rgb(), 0x12ABEF);
    EXPECT_EQ(RgbColour().html(), L"");
    // Black packs to 0 as well, so rgb() cannot tell it from no colour; isOk() and the comparison
    // can.
    EXPECT_EQ(RgbColour().rgb(), 0);
    EXPECT_FALSE(RgbColour().isOk());
    EXPECT_NE(RgbColour(0, 0, 0), RgbColour()) << "black is a colour";
    EXPECT_EQ(RgbColour::fromString(RgbColour(7, 146, 112).html()), RgbColour(7, 146, 112));
}

} // namespace
