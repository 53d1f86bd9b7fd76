/*
 * Checks painted elements by drawing them into memory and reading the pixels back. A test creates
 * an element, calls update() so that it measures itself, compares its size and then passes it to
 * picture(), whose image is searched by inkBounds() and colourAt(). Ink is whatever differs from
 * the background, so each drawing needs a background that contrasts with the element. Texts are
 * compared with extents measured in the same font, because their pixel sizes depend on the fonts
 * installed.
 */
#include "gui/PaintedElements.h"

#include "gui/Fonts.h"
#include "gui/SvgIcon.h"

#include "GuiTest.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/log.h>

#include <memory>
#include <set>

namespace {

// A square filling the whole 18 x 18 document, so that any size it is drawn
// at has exact edges.
const std::string kBlackSquare = R"(<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="18px" height="18px" viewBox="0 0 18 18">
<rect x="0" y="0" width="18" height="18" fill="#000000"/>
</svg>)";

// In an XPM header the numbers are width, height, colours and characters per pixel: 4 x 2 here, 6
// x 3 below. Size and colour together tell which variant was used.
const char* const kRedXpm[] = {"4 2 1 1", "r c #FF0000", "rrrr", "rrrr"};
const char* const kBlueXpm[] = {"6 3 1 1", "b c #0000FF", "bbbbbb", "bbbbbb", "bbbbbb"};
const char* const kBrokenXpm[] = {"not an image"};

wxImage picture(Painted& element, wxSize size, const wxColour& background = *wxWHITE)
{
    return qvtest::renderPaint(size, [&](wxDC& dc) { element.drawIntoDC(dc); }, background).ConvertToImage();
}

wxColour colourAt(const wxImage& image, int x, int y)
{
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

// The smallest rectangle holding every pixel that is not the background; an
// empty rectangle when there is none.
wxRect inkBounds(const wxImage& image, const wxColour& background)
{
    // Stays empty until the first differing pixel. Ink at (5, 2) and (7, 4) gives x 5, y 2, width
    // 3, height 3. The comparison is exact, so a faintly smoothed pixel counts as ink.
    wxRect bounds;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (colourAt(image, x, y) != background)
                bounds = bounds.IsEmpty() ? wxRect(x, y, 1, 1) : bounds.Union(wxRect(x, y, 1, 1));
    return bounds;
}

TEST(PaintedArea, FillsItsScaledDefaultSize)
{
    auto area = PaintedArea::create(1.5, 0, 40, 10, *wxRED);
    EXPECT_EQ(area->getLayer(), 0);
    // Measures 40 x 10 at 1.5 as 60 x 15; the canvas below is larger, so that painting beyond this
    // size would show.
    area->update();
    EXPECT_EQ(area->getDefaultSize(), wxSize(60, 15));
    const wxImage image = picture(*area, wxSize(80, 30));
    EXPECT_EQ(inkBounds(image, *wxWHITE), wxRect(0, 0, 60, 15));
    // Every pixel: exact inside, the outermost ones up to Cairo's smoothing.
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 60; ++x) {
            const bool edge = x == 0 || y == 0 || x == 59 || y == 14;
            EXPECT_TRUE(qvtest::pixelNear(image, wxPoint(x, y), {255, 0, 0}, edge ? 24 : 0));
        }

    // An invalid colour means that nothing is filled.
    area->setBackgroundColour(wxColour());
    EXPECT_TRUE(inkBounds(picture(*area, wxSize(80, 30)), *wxWHITE).IsEmpty());
}

TEST(PaintedBitmap, SizesAndDrawsTheVariantOfItsScale)
{
    auto bitmap = PaintedBitmap::create(1.0, 0, 3, kRedXpm, kBlueXpm);
    EXPECT_EQ(bitmap->getLayer(), 3);
    bitmap->update();
    EXPECT_EQ(bitmap->getDefaultSize(), wxSize(4, 2));
    wxImage image = picture(*bitmap, wxSize(10, 10));
    EXPECT_EQ(inkBounds(image, *wxWHITE), wxRect(0, 0, 4, 2));
    EXPECT_EQ(colourAt(image, 1, 1), *wxRED);

    // Both variants are made now; the high-resolution one is drawn, at the
    // size it was measured at.
    bitmap->setScaling(1.5, 0);
    EXPECT_EQ(bitmap->getDefaultSize(), wxSize(6, 3));
    image = picture(*bitmap, wxSize(10, 10));
    EXPECT_EQ(inkBounds(image, *wxWHITE), wxRect(0, 0, 6, 3));
    // The red image stretched by 1.5 would also be 6 x 3, so the colour is what proves the choice.
    EXPECT_EQ(colourAt(image, 1, 1), *wxBLUE);

    bitmap->setScaling(1.0, 0);
    EXPECT_EQ(colourAt(picture(*bitmap, wxSize(10, 10)), 1, 1), *wxRED);
}

TEST(PaintedBitmap, ImageWithoutBitmapIsEmpty)
{
    {
        wxLogNull quiet; // the toolkit reports the broken image
        auto broken = PaintedBitmap::create(1.0, 0, 0, kBrokenXpm, nullptr);
        broken->update();
        EXPECT_EQ(broken->getDefaultSize(), wxSize(0, 0));
        EXPECT_TRUE(inkBounds(picture(*broken, wxSize(10, 10)), *wxWHITE).IsEmpty());
    }
    // Scale 2.0 needs the high-resolution image. It is null, and the element stays empty instead
    // of falling back to the red one.
    auto missing = PaintedBitmap::create(2.0, 0, 0, kRedXpm, nullptr);
    missing->update();
    EXPECT_EQ(missing->getDefaultSize(), wxSize(0, 0));
}

TEST(PaintedImage, CentresTheIconAndDimsItUntilHovered)
{
    auto image = PaintedImage::create(1.0, 0, std::make_unique<SvgIcon>(kBlackSquare), "tip", BaseSize<wxSize>(10, 10));
    EXPECT_EQ(image->getToolTip(wxPoint(100, 100)), "tip");
    image->update();
    EXPECT_EQ(image->getDefaultSize(), wxSize(10, 10));
    image->setBackgroundColour(*wxWHITE);
    // Widens the element, not the icon, which keeps its 10 x 10 and is centred. The new width
    // shows in the default size after update().
    image->setWidth(21);
    image->update();
    EXPECT_EQ(image->getDefaultSize(), wxSize(21, 10));

    // 21 / 2 - 10 / 2 = 5 pixels to the left, 6 to the right.
    const wxImage resting = picture(*image, wxSize(30, 10), *wxRED);
    EXPECT_EQ(inkBounds(resting, *wxRED), wxRect(0, 0, 21, 10)); // the background filled it all
    // The icon covers columns 5 to 14, so 4 and 15 are the nearest background columns on either
    // side.
    EXPECT_EQ(colourAt(resting, 4, 5), *wxWHITE);
    EXPECT_EQ(colourAt(resting, 15, 5), *wxWHITE);
    EXPECT_EQ(image->getPercent(), 50);
    // Black at 50 percent on white is lifted to 102.
    EXPECT_TRUE(qvtest::pixelNear(resting, wxPoint(5, 5), {102, 102, 102}));
    EXPECT_TRUE(qvtest::pixelNear(resting, wxPoint(14, 5), {102, 102, 102}));

    image->updateHover(wxPoint(10, 5));
    EXPECT_EQ(image->getPercent(), 100);
    EXPECT_TRUE(qvtest::pixelNear(picture(*image, wxSize(30, 10)), wxPoint(8, 5), {0, 0, 0}));
    image->clearHover();
    EXPECT_EQ(image->getPercent(), 50);

    // Without hover sensitivity the icon stays at 100 percent, whether the pointer is over it or
    // not.
    image->setHoverSensitive(false);
    EXPECT_EQ(image->getPercent(), 100);
    image->updateHover(wxPoint(10, 5));
    EXPECT_EQ(image->getPercent(), 100);
}

TEST(PaintedImage, FollowsScaleAndTakesNewIcons)
{
    auto image = PaintedImage::create(1.5, 2, std::make_unique<SvgIcon>(kBlackSquare), "",
                                      BaseSize<wxSize>(18, 18).setStyle0(14, 14));
    image->update();
    // Style 2 has no own value: 18 x 1.5 = 27. Style 0 then gives 14 x 1.0, without another
    // update().
    EXPECT_EQ(image->getDefaultSize(), wxSize(27, 27));
    image->setScaling(1.0, 0);
    EXPECT_EQ(image->getDefaultSize(), wxSize(14, 14));

    // Without a background the icon is drawn with its alpha over what lies
    // beneath.
    image->setHoverSensitive(false);
    EXPECT_TRUE(qvtest::pixelNear(picture(*image, wxSize(20, 20), *wxRED), wxPoint(7, 7), {0, 0, 0}));
    image->setIcon(nullptr);
    EXPECT_EQ(image->getIcon(), nullptr);
    EXPECT_TRUE(inkBounds(picture(*image, wxSize(20, 20), *wxRED), *wxRED).IsEmpty());
}

// The extent of a text in the label font, measured the way a test would.
wxSize extentOf(const wxString& text, int fontKind = TEXT_FONT_NORMAL)
{
    // A memory DC needs a bitmap selected to measure text; one pixel is enough, as nothing is
    // drawn.
    wxBitmap probe(1, 1);
    wxMemoryDC dc(probe);
    dc.SetFont(Fonts::getFont(fontKind));
    return dc.GetTextExtent(text);
}

TEST(PaintedLabel, WithoutWidthItIsItsLongestLineAndPaddings)
{
    auto label = PaintedLabel::create(1.0, 0, "Interview", "the tool tip");
    EXPECT_EQ(label->getForegroundColour(), *wxWHITE);
    EXPECT_EQ(label->getFontKind(), TEXT_FONT_NORMAL);
    label->setPadding(BaseSize<int>(7));
    label->update();
    const wxSize text = extentOf("Interview");
    // The padding of 7 counts on the left and right, giving 14, and leaves the height alone.
    EXPECT_EQ(label->getTextSize(), wxSize(text.x + 14, text.y));
    EXPECT_EQ(label->getDefaultSize(), wxSize(text.x + 14, text.y));
    EXPECT_EQ(label->getToolTip(wxPoint(0, 0)), "the tool tip");

    const wxRect ink = inkBounds(picture(*label, wxSize(text.x + 40, text.y + 10), *wxBLACK), *wxBLACK);
    ASSERT_FALSE(ink.IsEmpty());
    // The glyph may start up to 2 pixels after the padding, as letters carry some space of their
    // own.
    EXPECT_GE(ink.x, 7);
    EXPECT_LE(ink.x, 9);
    EXPECT_LE(ink.GetRight(), text.x + 7);
}

TEST(PaintedLabel, CentresAShortWordInItsWidth)
{
    PaintedLabel label(1.0, 0, 0, "ab", "");
    label.setWidth(100);
    label.update();
    EXPECT_EQ(label.getDefaultSize().x, 100);
    const wxRect ink = inkBounds(picture(label, wxSize(120, 30), *wxBLACK), *wxBLACK);
    ASSERT_FALSE(ink.IsEmpty());
    const int leftGap = ink.x;
    // GetRight() is the last column inside, so ink ending at column 99 leaves a gap of 0.
    const int rightGap = 100 - ink.GetRight() - 1;
    EXPECT_NEAR(leftGap, rightGap, 3);
    EXPECT_GT(leftGap, 30);
}

TEST(PaintedLabel, ShowsAtMostTwentyLinesEndingInTheEllipsis)
{
    wxString text;
    for (int line = 1; line <= 25; ++line)
        text << "line " << line << "\n";
    PaintedLabel label(1.0, 0, 0, text, "");
    label.update();
    EXPECT_TRUE(label.getLayout().isTruncated());

    wxBitmap probe(1, 1);
    wxMemoryDC dc(probe);
    dc.SetFont(Fonts::getFont(TEXT_FONT_NORMAL));
    // Repeats the label's layout in the same font to get at the placed segments.
    const WrappedLayout layout = layoutWrappedText(dc, label.getLayout());
    // Segments on one line share their y, so the set counts lines and not segments.
    std::set<int> lines;
    for (const PlacedSegment& segment : layout.segments)
        lines.insert(segment.position.y);
    EXPECT_EQ(lines.size(), 20u);
    ASSERT_FALSE(layout.segments.empty());
    EXPECT_TRUE(layout.segments.back().text.EndsWith(L"\u2026")) << layout.segments.back().text;
    EXPECT_EQ(label.getDefaultSize().y, layout.size.y);
}

TEST(PaintedLabel, WrapsToItsDefaultWidthAndRewrapsOnUpdate)
{
    PaintedLabel label(1.0, 2, 0, "one two three four five six seven eight nine ten", "");
    // 400 pixels hold the text on one line; the 60 of style 0 do not, so setScaling() has to wrap
    // it anew.
    label.setDefaultWidth(BaseSize<int>(400).setStyle0(60));
    label.update();
    EXPECT_FALSE(label.getLayout().isMultiLine());
    label.setScaling(1.0, 0);
    EXPECT_TRUE(label.getLayout().isMultiLine());
    EXPECT_EQ(label.getDefaultSize().x, 60);
}

TEST(PaintedHyperlink, LinkStyleAndHoverColourOnTheDefaultScopeOnly)
{
    auto link = PaintedHyperlink::create(1.0, 0, "the maker", "https://www.tarnwick.example", "");
    EXPECT_EQ(link->getUrl(), "https://www.tarnwick.example");
    EXPECT_EQ(link->getFontKind(), TEXT_FONT_UNDERLINE);
    EXPECT_TRUE(link->getCursor().IsOk());
    link->update();
    const wxColour linkColour(150, 192, 232);
    EXPECT_EQ(link->getTextColour(), linkColour);

    // Lays a 5 x 5 area over the top left corner. (2, 2) falls into it and keeps the link colour;
    // (20, 2) lies outside, on the default scope, and turns the text white.
    link->addScope(link.get(), BaseSize<wxRect>(0, 0, 5, 5), 9);
    link->updateHover(wxPoint(2, 2));
    EXPECT_EQ(link->getTextColour(), linkColour);
    link->updateHover(wxPoint(20, 2));
    EXPECT_EQ(link->getTextColour(), *wxWHITE);

    const wxRect ink = inkBounds(picture(*link, link->getDefaultSize(), *wxBLACK), *wxBLACK);
    ASSERT_FALSE(ink.IsEmpty());
    link->clearHover();
    // The text drawn in the link colour somewhere, and nowhere white.
    const wxImage image = picture(*link, link->getDefaultSize(), *wxBLACK);
    bool sawLinkColour = false;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            const wxColour colour = colourAt(image, x, y);
            // Smoothed edges mix with the background, so an exact match needs one fully covered
            // pixel.
            sawLinkColour = sawLinkColour || colour == linkColour;
            EXPECT_FALSE(colour == *wxWHITE) << x << "," << y;
        }
    EXPECT_TRUE(sawLinkColour);
}

} // namespace
