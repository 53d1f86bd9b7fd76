// The code set on its side as a column head: its scopes per element style,
// where its text starts, and what it paints.
#include "entities/VerticalPaintedCode.h"

#include "base/PreferenceManager.h"
#include "data/Code.h"
#include "gui/Fonts.h"

#include "GuiTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<VerticalPaintedCode> made(const std::shared_ptr<Code>& code, int style, bool removable = true)
{
    auto element = std::make_unique<VerticalPaintedCode>(1.0, style, code, removable);
    element->createScopes();
    element->update();
    return element;
}

wxImage picture(VerticalPaintedCode& element)
{
    return qvtest::renderPaint(element.getDefaultSize(), [&](wxDC& dc) { element.drawIntoDC(dc); }, *wxBLACK)
        .ConvertToImage();
}

wxColour colourAt(const wxImage& image, int x, int y)
{
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

// The rows of the area that hold a pixel unlike the element's ground.
std::pair<int, int> inkedRows(const wxImage& image, const wxRect& area)
{
    int top = -1, bottom = -1;
    for (int y = area.GetTop(); y <= area.GetBottom(); ++y)
        for (int x = area.GetLeft(); x <= area.GetRight(); ++x)
            if (colourAt(image, x, y) != entity_colours::darkBackground) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
    return {top, bottom};
}

} // namespace

TEST(VerticalPaintedCode, ScopesPerElementStyle)
{
    const auto code = std::make_shared<Code>(L"Work");
    struct Case {
        int style;
        wxSize size;
        wxRect bar, remove, text;
        int textStart;
    };
    const Case cases[] = {
        {1, {44, 203}, {0, 195, 44, 8}, {0, 0, 44, 44}, {0, 44, 44, 137}, 173},
        {0, {32, 114}, {0, 106, 32, 8}, {0, 0, 32, 32}, {0, 32, 32, 66}, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        const auto element = made(code, c.style);
        EXPECT_EQ(element->getDefaultSize(), c.size);
        EXPECT_EQ(element->getScope(colourBarScopeId).getRect(), c.bar);
        EXPECT_EQ(element->getScope(removeScopeId).getRect(), c.remove);
        EXPECT_EQ(element->getScope(labelScopeId).getRect(), c.text);
        picture(*element);
        EXPECT_EQ(element->getTextOrigin().y, c.textStart);
    }
    // A switch of the style lays it out anew.
    const auto element = made(code, 1);
    element->setScaling(1.0, 0);
    EXPECT_EQ(element->getDefaultSize(), wxSize(32, 114));
    EXPECT_EQ(element->getScope(colourBarScopeId).getRect(), wxRect(0, 106, 32, 8));
    // Without the remove button only the colour bar moves.
    const auto fixed = made(code, 1, false);
    EXPECT_TRUE(fixed->getScope(removeScopeId).isEmpty());
    EXPECT_EQ(fixed->getScope(colourBarScopeId).getRect(), wxRect(0, 195, 44, 8));
}

TEST(VerticalPaintedCode, PaintsTheBarAndTheNameUpwards)
{
    qvtest::pinTestFonts();
    auto code = std::make_shared<Code>(L"Work");
    code->setColour(RgbColour(200, 30, 40));
    const auto element = made(code, 1);
    const wxImage image = picture(*element);
    // The bar along the bottom edge in the code's colour.
    EXPECT_EQ(colourAt(image, 5, 199), wxColour(200, 30, 40));
    EXPECT_EQ(colourAt(image, 40, 196), wxColour(200, 30, 40));
    // The name: centred across the cell, ending at its start above the bar,
    // running up no further than its length.
    EXPECT_EQ(element->getShownLabel(), "Work");
    const wxPoint origin = element->getTextOrigin();
    const auto [top, bottom] = inkedRows(image, wxRect(0, 44, 44, 151));
    ASSERT_GE(top, 0);
    EXPECT_LE(bottom, origin.y);
    EXPECT_GT(bottom, origin.y - 6);
    EXPECT_GT(top, 44 + 40) << "a short name stays short";

    // A name longer than the room is cut at the end with the ellipsis: it
    // runs up from its start no further than the text scope is high.
    code->setName(std::wstring(60, L'W'));
    const wxImage longer = picture(*element);
    EXPECT_TRUE(element->getShownLabel().EndsWith(L"\u2026"));
    EXPECT_LT(element->getShownLabel().length(), 60u);
    const auto [longTop, longBottom] = inkedRows(longer, wxRect(0, 36, 44, 159));
    const int room = element->getScope(labelScopeId).getRect().height;
    EXPECT_GE(longTop, origin.y - room);
    EXPECT_LT(longTop, origin.y - room + 20);
}
