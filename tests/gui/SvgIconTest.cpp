// SVG icons: the fade and composition formulas on real rasterised pixels, the
// fitting to the width, the cache and the fallback for unusable text.
#include "GuiTest.h"
#include "gui/SvgIcon.h"

#include <wx/log.h>

namespace {

using qvtest::Pixel;

// 18 × 18: black top-left quarter, white top-right quarter, half-transparent
// white bottom-left quarter, nothing bottom-right.
const std::string kQuarters = R"(<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="18px" height="18px" viewBox="0 0 18 18">
  <title>test/quarters</title>
  <rect x="0" y="0" width="9" height="9" fill="#000000"/>
  <rect x="9" y="0" width="9" height="9" fill="#FFFFFF"/>
  <rect x="0" y="9" width="9" height="9" fill="#FFFFFF" fill-opacity="0.5"/>
</svg>
)";

// Probe points at 36 × 36, inside each quarter.
const wxPoint kBlack(4, 4), kWhite(30, 4), kHalfWhite(4, 30), kNothing(30, 30);

TEST(SvgIcon, ComposedPixelsFollowTheFadeFormula)
{
    struct Case {
        int percent;
        wxColour background;
        wxPoint at;
        Pixel expected;
    };
    const wxColour blue(0x33, 0x66, 0x99);
    const Case cases[] = {
        // Dark pixels: m = (p + 10) / 100 lifts them toward white; at 100 the
        // value -25.5 is held at 0.
        {100, *wxWHITE, kBlack, {0, 0, 0}},
        {50, *wxWHITE, kBlack, {102, 102, 102}},
        {50, *wxBLACK, kBlack, {102, 102, 102}},
        {90, blue, kBlack, {0, 0, 0}},
        // Light pixels are scaled by the percent.
        {100, *wxBLACK, kWhite, {255, 255, 255}},
        {50, *wxBLACK, kWhite, {127, 127, 127}},
        // Where the picture does not reach: exactly the background.
        {100, blue, kNothing, {0x33, 0x66, 0x99}},
        {50, *wxWHITE, kNothing, {255, 255, 255}},
        {50, *wxBLACK, kNothing, {0, 0, 0}},
        // Half-covered white (alpha 127 or 128) over black and white.
        {100, *wxBLACK, kHalfWhite, {127, 127, 127}},
        {100, *wxWHITE, kHalfWhite, {255, 255, 255}},
        {50, *wxBLACK, kHalfWhite, {63, 63, 63}},
        {50, *wxWHITE, kHalfWhite, {191, 191, 191}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "percent " << c.percent << " on " << c.background.GetAsString().utf8_string()
                                          << " at " << c.at.x << "," << c.at.y);
        const wxBitmap bitmap = renderSvgOnColour(kQuarters, 36, 36, c.percent, c.background);
        ASSERT_TRUE(bitmap.IsOk());
        EXPECT_FALSE(bitmap.HasAlpha());
        EXPECT_TRUE(qvtest::pixelNear(bitmap.ConvertToImage(), c.at, c.expected, 1));
    }
}

TEST(SvgIcon, AlphaPixelsKeepTheirColourAndScaleTheirAlpha)
{
    struct Case {
        int percent;
        wxPoint at;
        Pixel expected;
    };
    // Straight alpha: the colour stays, only the alpha fades.
    const Case cases[] = {
        {100, kBlack, {0, 0, 0, 255}},     {50, kBlack, {0, 0, 0, 127}},
        {100, kWhite, {255, 255, 255, 255}}, {50, kWhite, {255, 255, 255, 127}},
        {100, kHalfWhite, {255, 255, 255, 127}}, {50, kHalfWhite, {255, 255, 255, 63}},
        {100, kNothing, {0, 0, 0, 0}},     {50, kNothing, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "percent " << c.percent << " at " << c.at.x << "," << c.at.y);
        const wxImage image = renderSvgWithAlpha(kQuarters, 36, 36, c.percent).ConvertToImage();
        ASSERT_TRUE(image.HasAlpha());
        Pixel expected = c.expected;
        Pixel actual = qvtest::pixelAt(image, c.at);
        if (expected.a == 0) // the colour of a fully transparent pixel means nothing
            actual.r = actual.g = actual.b = 0;
        EXPECT_NEAR(actual.r, expected.r, 1);
        EXPECT_NEAR(actual.g, expected.g, 1);
        EXPECT_NEAR(actual.b, expected.b, 1);
        EXPECT_NEAR(actual.a, expected.a, 1);
    }
    // Drawn on white, the half-faded black square is the grey of straight alpha.
    const wxBitmap faded = renderSvgWithAlpha(kQuarters, 36, 36, 50);
    const wxBitmap drawn = qvtest::renderPaint(wxSize(36, 36), [&faded](wxDC& dc) { dc.DrawBitmap(faded, 0, 0, true); });
    EXPECT_TRUE(qvtest::colourNear(drawn, kBlack, wxColour(128, 128, 128), 2));
}

TEST(SvgIcon, FitsThePictureToTheWidth)
{
    // 20 × 10 of an 18 × 18 document: scale 20/18, only the top half shows.
    const wxImage image = renderSvgOnColour(kQuarters, 20, 10, 100, *wxBLACK).ConvertToImage();
    ASSERT_EQ(image.GetSize(), wxSize(20, 10));
    EXPECT_TRUE(qvtest::pixelNear(image, {2, 8}, Pixel{0, 0, 0}, 0));
    EXPECT_TRUE(qvtest::pixelNear(image, {18, 8}, Pixel{255, 255, 255}, 0));
    // 10 × 20: the picture is 10 wide and 10 tall, the rest transparent.
    const wxImage tall = renderSvgWithAlpha(kQuarters, 10, 20, 100).ConvertToImage();
    EXPECT_EQ(tall.GetAlpha(8, 2), 255);
    EXPECT_EQ(tall.GetAlpha(8, 15), 0);
    // Without width and height the viewBox gives the size: 36 × 9 units
    // drawn 18 wide are 4.5 pixels tall.
    const std::string wide = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 36 9"><rect width="36" height="9" fill="#000"/></svg>)";
    const wxImage flat = renderSvgWithAlpha(wide, 18, 18, 100).ConvertToImage();
    EXPECT_EQ(flat.GetAlpha(17, 3), 255);
    EXPECT_EQ(flat.GetAlpha(9, 6), 0);
}

TEST(SvgIcon, UnusableTextGivesATransparentBitmapAndOneLogLine)
{
    struct CountingLog : wxLog {
        int warnings = 0;
        void DoLogRecord(wxLogLevel level, const wxString&, const wxLogRecordInfo&) override
        {
            warnings += level == wxLOG_Warning;
        }
    };
    auto* log = new CountingLog;
    wxLog* previous = wxLog::SetActiveTarget(log);
    for (const std::string& svg : {std::string("not an svg at all"), std::string("<svg xmlns=\"x\"></svg>")}) {
        SCOPED_TRACE(svg);
        log->warnings = 0;
        for (int i = 0; i < 3; ++i) {
            const wxImage alpha = renderSvgWithAlpha(svg, 16, 16, 100).ConvertToImage();
            ASSERT_TRUE(alpha.HasAlpha());
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    ASSERT_EQ(alpha.GetAlpha(x, y), 0);
            EXPECT_TRUE(qvtest::pixelNear(renderSvgOnColour(svg, 16, 16, 50, *wxRED).ConvertToImage(), {8, 8},
                                          Pixel{255, 0, 0}, 0));
        }
        wxLog::FlushActive();
        EXPECT_EQ(log->warnings, 1);
    }
    delete wxLog::SetActiveTarget(previous);
}

TEST(SvgIcon, CachesEachRequestAndRendersThemAgainForNewText)
{
    SvgIcon icon(kQuarters);
    const wxBitmap first = icon.getBitmap({36, 36}, 50, wxColour(10, 20, 30), false);
    // The colour's alpha is not part of the key: the same rendering comes back.
    const wxBitmap again = icon.getBitmap({36, 36}, 50, wxColour(10, 20, 30, 0), false);
    EXPECT_TRUE(first.IsSameAs(again));
    const wxBitmap alpha = icon.getBitmap({36, 36}, 100, *wxWHITE, true);
    EXPECT_TRUE(alpha.IsSameAs(icon.getBitmap({36, 36}, 100, *wxBLACK, true)));
    EXPECT_FALSE(alpha.IsSameAs(icon.getBitmap({36, 36}, 50, *wxBLACK, true)));

    // All black now: every earlier key is rendered again from the new text.
    icon.setSvg(R"(<svg xmlns="http://www.w3.org/2000/svg" width="18" height="18"><rect width="18" height="18" fill="#000"/></svg>)");
    const wxBitmap composed = icon.getBitmap({36, 36}, 50, wxColour(10, 20, 30), false);
    EXPECT_FALSE(composed.IsSameAs(first));
    EXPECT_TRUE(qvtest::pixelNear(composed.ConvertToImage(), kNothing, Pixel{102, 102, 102}, 1));
    EXPECT_TRUE(qvtest::pixelNear(icon.getBitmap({36, 36}, 100, *wxWHITE, true).ConvertToImage(), kNothing,
                                  Pixel{0, 0, 0, 255}, 1));
}

TEST(SvgIcon, ApplicationIconsComeInSixSizes)
{
    const wxIconBundle& icons = getApplicationIcons();
    ASSERT_EQ(icons.GetIconCount(), 6u);
    const int sides[] = {16, 32, 48, 64, 128, 256};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(icons.GetIconByIndex(i).GetSize(), wxSize(sides[i], sides[i]));
    EXPECT_EQ(&icons, &getApplicationIcons());
    // Each drawn whole: a clear corner, the red square, the white speech mark
    // below its dark lines (places in sixty-fourths of the side).
    for (size_t i = 2; i < 6; ++i) {
        SCOPED_TRACE(sides[i]);
        wxBitmap bitmap;
        bitmap.CopyFromIcon(icons.GetIconByIndex(i));
        const wxImage image = bitmap.ConvertToImage();
        const auto at = [&](int x, int y) { return wxPoint(x * sides[i] / 64, y * sides[i] / 64); };
        EXPECT_EQ(qvtest::pixelAt(image, at(0, 0)).a, 0);
        EXPECT_TRUE(qvtest::pixelNear(image, at(5, 32), Pixel{0xFF, 0x19, 0x54}, 2));
        EXPECT_TRUE(qvtest::pixelNear(image, at(32, 41), Pixel{255, 255, 255}, 2));
    }
}

} // namespace
