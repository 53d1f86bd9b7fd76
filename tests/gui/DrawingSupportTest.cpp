#include "gui/DrawingSupport.h"

#include "gui/Fonts.h"
#include "gui/ShapedTextCache.h"
#include "gui/SvgIcon.h"

#include "GuiTest.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/eventfilter.h>
#include <wx/window.h>
#include <wx/image.h>

#include <functional>
#include <map>
#include <memory>

namespace {

// Draws whatever the test gives it, and counts its draws.
class Drawer : public DrawingSupport {
public:
    Drawer() = default;
    explicit Drawer(wxWindow* window) : DrawingSupport(window) {}
    void draw() override
    {
        ++draws;
        if (paint)
            paint(*this);
    }
    using DrawingSupport::getCurrentDC;

    std::function<void(Drawer&)> paint;
    int draws = 0;
};

// The drawer painted onto a white bitmap through drawIntoDC.
wxImage picture(Drawer& drawer, wxSize size = wxSize(100, 60), wxPoint offset = wxPoint(0, 0))
{
    return qvtest::renderPaint(size, [&](wxDC& dc) { drawer.drawIntoDC(dc, offset); }).ConvertToImage();
}

wxColour colourAt(const wxImage& image, int x, int y)
{
    const qvtest::Pixel pixel = qvtest::pixelAt(image, wxPoint(x, y));
    return wxColour(pixel.r, pixel.g, pixel.b);
}

// Whether any pixel of the rectangle is not white.
bool inked(const wxImage& image, const wxRect& area)
{
    for (int y = area.GetTop(); y <= area.GetBottom(); ++y)
        for (int x = area.GetLeft(); x <= area.GetRight(); ++x)
            if (colourAt(image, x, y) != *wxWHITE)
                return true;
    return false;
}

TEST(DrawingSupport, DrawsAtTheOffsetItIsDrawnInto)
{
    Drawer child;
    child.paint = [](Drawer& self) { self.fillRectangle(wxRect(0, 0, 8, 6), *wxRED); };
    Drawer parent;
    parent.paint = [&](Drawer& self) {
        self.fillRectangle(wxRect(0, 0, 4, 4), *wxBLUE);
        child.drawInto(self, wxPoint(10, 20));
        // The parent's own offset and DC are untouched by the child's pass.
        self.fillRectangle(wxRect(50, 0, 4, 4), *wxGREEN);
    };
    const wxImage image = picture(parent);
    EXPECT_EQ(colourAt(image, 14, 23), *wxRED);
    EXPECT_EQ(colourAt(image, 9, 19), *wxWHITE);
    EXPECT_EQ(colourAt(image, 19, 27), *wxWHITE);
    EXPECT_EQ(colourAt(image, 2, 2), *wxBLUE);
    EXPECT_EQ(colourAt(image, 52, 2), *wxGREEN);
    // Outside drawing the child has no DC, and a parent that is not drawing
    // draws nothing into it.
    EXPECT_EQ(child.getCurrentDC(), nullptr);
    const int draws = child.draws;
    child.drawInto(parent, wxPoint(0, 0));
    EXPECT_EQ(child.draws, draws);
}

TEST(DrawingSupport, DrawingOutsideAPassDoesNothing)
{
    Drawer idle;
    idle.drawText("text", TEXT_FONT_NORMAL, *wxBLACK, wxPoint(0, 0));
    idle.drawCenteredText("text", TEXT_FONT_NORMAL, *wxBLACK, wxSize(50, 20));
    idle.fillRectangle(wxRect(0, 0, 5, 5), *wxRED);
    idle.drawPreferredBitmap(wxPoint(0, 0), wxBitmap(4, 4), wxNullBitmap);
    idle.drawWrappedText("some words to wrap", wxPoint(0, 0), 40, 3);
    idle.releaseDC();
    EXPECT_EQ(idle.getCurrentDC(), nullptr);
}

TEST(DrawingSupport, CentresTextAndLetsAWideTextStartLeftOfTheBox)
{
    Drawer drawer;
    wxString text = "Hi";
    drawer.paint = [&](Drawer& self) { self.drawCenteredText(text, TEXT_FONT_NORMAL, *wxBLACK, wxSize(40, 30)); };
    wxImage image = picture(drawer, wxSize(200, 60), wxPoint(80, 10));
    EXPECT_FALSE(inked(image, wxRect(0, 0, 80, 60)));
    EXPECT_TRUE(inked(image, wxRect(80, 10, 40, 30)));
    EXPECT_FALSE(inked(image, wxRect(120, 0, 80, 60)));

    text = "A much wider text than its box";
    image = picture(drawer, wxSize(200, 60), wxPoint(80, 10));
    EXPECT_TRUE(inked(image, wxRect(0, 0, 80, 60)));
    EXPECT_TRUE(inked(image, wxRect(120, 0, 80, 60)));
}

TEST(DrawingSupport, DrawsTextInTheFontOfItsKindAndItsColour)
{
    Drawer drawer;
    wxFont used;
    drawer.paint = [&](Drawer& self) {
        self.drawText("Hello", CAPTION_FONT, *wxRED, wxPoint(4, 2));
        used = self.getCurrentDC()->GetFont();
    };
    const wxImage image = picture(drawer, wxSize(100, 40), wxPoint(20, 10));
    EXPECT_EQ(used, Fonts::getFont(CAPTION_FONT));
    EXPECT_FALSE(inked(image, wxRect(0, 0, 24, 40)));
    EXPECT_FALSE(inked(image, wxRect(0, 0, 100, 12)));
    bool red = false;
    for (int y = 12; y < 40; ++y)
        for (int x = 24; x < 100; ++x)
            red = red || (image.GetRed(x, y) > 200 && image.GetGreen(x, y) < 90 && image.GetBlue(x, y) < 90);
    EXPECT_TRUE(red);
}

// The number of pixels in which two pictures of one size differ.
int differingPixels(const wxImage& a, const wxImage& b)
{
    int differing = 0;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            differing += colourAt(a, x, y) == colourAt(b, x, y) ? 0 : 1;
    return differing;
}

// A fill covers exactly its rectangle, corners included, wherever it lies
// and whatever its size, and nothing beside it.
TEST(DrawingSupport, AFillCoversExactlyItsRectangle)
{
    const wxColour fill(248, 220, 160);
    const wxRect rects[] = {{0, 0, 1, 1}, {3, 4, 2, 2}, {5, 7, 30, 1}, {9, 2, 1, 40}, {20, 11, 44, 44}, {-3, -2, 10, 9}};
    const wxPoint offsets[] = {{0, 0}, {7, 3}};
    const wxSize size(80, 70);
    for (const wxPoint& offset : offsets) {
        for (const wxRect& rect : rects) {
            SCOPED_TRACE(testing::Message() << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height
                                            << " at " << offset.x << "," << offset.y);
            Drawer filled;
            filled.paint = [&](Drawer& self) { self.fillRectangle(rect, fill); };
            const wxImage image = picture(filled, size, offset);
            const wxRect covered = wxRect(rect.GetPosition() + offset, rect.GetSize()).Intersect(wxRect(size));
            int wrong = 0;
            for (int y = 0; y < size.y; ++y)
                for (int x = 0; x < size.x; ++x)
                    wrong += colourAt(image, x, y) == (covered.Contains(x, y) ? fill : *wxWHITE) ? 0 : 1;
            EXPECT_EQ(wrong, 0);
        }
    }
}

// Texts drawn from kept shapes look exactly as the DC draws them, upright
// and turned, when first shaped and when kept, and an element drawn into an
// object that keeps shapes uses them; centred texts measured once land where
// the DC puts them.
TEST(DrawingSupport, KeptTextShapesDrawAsTheDCDraws)
{
    qvtest::pinTestFonts();
    const wxFont font = Fonts::getFont(ENTITY_FONT);
    const struct {
        const wchar_t* text;
        wxColour colour;
    } texts[] = {{L"Work", *wxBLACK}, {L"Gesch\u00e4ftsf\u00fchrung\u2026", wxColour(200, 30, 40)},
                 {L"12.5%", wxColour(192, 192, 192)}, {L"\u05e9\u05dc\u05d5\u05dd", *wxBLUE}, {L"a\nb", *wxBLACK}};
    Drawer element;
    element.paint = [&](Drawer& self) {
        wxDC& dc = *self.getCurrentDC();
        int y = 4;
        for (const auto& t : texts) {
            self.drawShapedText(dc, t.text, font, t.colour, wxPoint(4, y));
            y += 30;
        }
        int x = 200;
        for (const double angle : {90.0, 90.0, 270.0}) {
            for (const auto& t : texts) {
                self.drawRotatedShapedText(dc, t.text, font, t.colour, wxPoint(x, 150), angle);
                x += 24;
            }
        }
    };
    TextExtents extents(TABLE_CELL_FONT);
    Drawer cells;
    cells.paint = [&](Drawer& self) {
        for (int i = 0; i < 3; ++i)
            for (const auto& t : texts)
                self.drawCenteredText(t.text, extents, t.colour, wxSize(44 + 60 * i, 44));
    };
    Drawer parent;
    parent.paint = [&](Drawer& self) {
        element.drawInto(self, wxPoint(0, 0));
        cells.drawInto(self, wxPoint(20, 160));
    };
    const wxSize size(600, 260);
    const wxImage drawn = picture(parent, size);
    ShapedTextCache upright;
    ShapedTextCache turned;
    parent.keepTextShapes(&upright, &turned);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "first shaped" : "kept");
        EXPECT_EQ(differingPixels(drawn, picture(parent, size)), 0);
    }
    EXPECT_TRUE(inked(drawn, wxRect(4, 4, 30, 20)));
    // Every text but the one with a line break was kept once per font: the
    // turn of 270 degrees after 90 started the turned ones afresh.
    EXPECT_EQ(upright.getKeptCount(), 2 * (std::size(texts) - 1));
    EXPECT_EQ(turned.getKeptCount(), std::size(texts) - 1);
    // The element keeps none of its own beyond the pass it was lent them for.
    const wxImage alone = picture(element, size);
    EXPECT_EQ(upright.getKeptCount(), 2 * (std::size(texts) - 1));
    EXPECT_TRUE(inked(alone, wxRect(4, 4, 30, 20)));
}

TEST(DrawingSupport, DrawsThePreferredBitmapWhenItIsValid)
{
    wxBitmap red(6, 6, 24);
    wxBitmap blue(6, 6, 24);
    for (auto [bitmap, colour] : {std::pair{&red, *wxRED}, std::pair{&blue, *wxBLUE}}) {
        wxMemoryDC dc(*bitmap);
        dc.SetBackground(wxBrush(colour));
        dc.Clear();
    }
    struct Case {
        wxBitmap fallback, preferred;
        wxColour expected;
    };
    for (const Case& c : {Case{red, blue, *wxBLUE}, Case{red, wxNullBitmap, *wxRED}, Case{wxNullBitmap, wxNullBitmap, *wxWHITE}}) {
        Drawer drawer;
        drawer.paint = [&](Drawer& self) { self.drawPreferredBitmap(wxPoint(5, 5), c.fallback, c.preferred); };
        EXPECT_EQ(colourAt(picture(drawer, wxSize(20, 20), wxPoint(2, 2)), 9, 9), c.expected);
    }
}

TEST(DrawingSupport, DrawsAnIconComposedOrWithItsAlpha)
{
    const SvgIcon icon(R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                       R"(<rect x="0" y="0" width="10" height="5" fill="#ff0000"/></svg>)");
    for (const bool withAlpha : {false, true}) {
        SCOPED_TRACE(withAlpha);
        Drawer drawer;
        drawer.paint = [&](Drawer& self) {
            self.drawBitmap(icon, wxSize(10, 10), 100, *wxBLUE, wxPoint(5, 5), withAlpha);
        };
        const wxImage image = picture(drawer, wxSize(30, 30), wxPoint(3, 3));
        // The icon's own pixels land at its position plus the offset.
        const wxImage own = icon.getBitmap(wxSize(10, 10), 100, *wxBLUE, withAlpha).ConvertToImage();
        const wxPoint corner(3 + 5, 3 + 5);
        for (const wxPoint at : {wxPoint(4, 2), wxPoint(4, 7)}) {
            const qvtest::Pixel pixel = qvtest::pixelAt(own, at);
            const wxColour expected = pixel.a == 0 ? *wxWHITE : wxColour(pixel.r, pixel.g, pixel.b);
            EXPECT_EQ(colourAt(image, corner.x + at.x, corner.y + at.y), expected) << at.x << "," << at.y;
        }
        EXPECT_NE(colourAt(image, corner.x + 4, corner.y + 2), *wxWHITE);
        // The transparent half shows the background it was composed on, or
        // what lay below.
        EXPECT_EQ(colourAt(image, corner.x + 4, corner.y + 7), withAlpha ? *wxWHITE : *wxBLUE);
        EXPECT_EQ(colourAt(image, corner.x - 1, corner.y - 1), *wxWHITE);
    }
}

TEST(DrawingSupport, WrappedTextIsDrawnLineByLineUnlessOnlyMeasured)
{
    Drawer drawer;
    wxSize measured;
    bool measureOnly = false;
    int width = 0;
    drawer.paint = [&](Drawer& self) {
        wxDC& dc = *self.getCurrentDC();
        dc.SetFont(Fonts::getFont(TEXT_FONT_NORMAL));
        dc.SetTextForeground(*wxBLACK);
        measured = self.drawWrappedText(dc, measureOnly, "wwww ii", wxPoint(0, 0), width, 3);
    };
    wxBitmap probe(1, 1);
    wxMemoryDC measuring(probe);
    measuring.SetFont(Fonts::getFont(TEXT_FONT_NORMAL));
    const wxSize oneLine = measuring.GetTextExtent("wwww ii");
    const int lineHeight = measuring.GetTextExtent("wwww ").y;

    // Width 0: one line, its extent.
    wxImage image = picture(drawer, wxSize(200, 80), wxPoint(5, 5));
    EXPECT_EQ(measured, oneLine);
    EXPECT_TRUE(inked(image, wxRect(5, 5, oneLine.x, oneLine.y)));
    EXPECT_FALSE(inked(image, wxRect(0, 5 + lineHeight, 200, 80 - 5 - lineHeight)));

    // Two lines: the second word below the first.
    width = measuring.GetTextExtent("wwww ").x + 2;
    image = picture(drawer, wxSize(200, 80), wxPoint(5, 5));
    EXPECT_EQ(measured.y, 2 * lineHeight);
    EXPECT_LE(measured.x, width);
    EXPECT_TRUE(inked(image, wxRect(5, 5 + lineHeight, measured.x, lineHeight)));
    EXPECT_FALSE(inked(image, wxRect(5 + width, 0, 200 - 5 - width, 80)));

    measureOnly = true;
    image = picture(drawer, wxSize(200, 80), wxPoint(5, 5));
    EXPECT_EQ(measured.y, 2 * lineHeight);
    EXPECT_FALSE(inked(image, wxRect(0, 0, 200, 80)));
}

// The window-bound paths: real paint events of shown windows.
class PaintTest : public ::testing::Test, public wxEventFilter {
protected:
    PaintTest() : frame(wxSize(300, 200), "paint")
    {
        wxEvtHandler::AddFilter(this);
        first = new wxWindow(frame.frame(), wxID_ANY, wxPoint(0, 0), wxSize(100, 100));
        second = new wxWindow(frame.frame(), wxID_ANY, wxPoint(150, 0), wxSize(100, 100));
        frame.show();
    }
    ~PaintTest() override { wxEvtHandler::RemoveFilter(this); }

    // Counts every paint before any handler sees it.
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_PAINT)
            ++paints[event.GetEventObject()];
        return Event_Skip;
    }

    // Repaints the window and waits (bounded) until it was painted.
    void repaint(wxWindow* window)
    {
        const int before = paints[window];
        window->Refresh();
        window->Update();
        ASSERT_TRUE(qvtest::pumpUntil([&] { return paints[window] > before; })) << "the window was never painted";
        qvtest::pumpEvents();
    }

    qvtest::TestFrame frame;
    wxWindow* first = nullptr;
    wxWindow* second = nullptr;
    std::map<wxObject*, int> paints;
};

TEST_F(PaintTest, APaintDrawsOnceThroughItsOwnDC)
{
    Drawer drawer(first);
    EXPECT_EQ(first->GetBackgroundStyle(), wxBG_STYLE_PAINT);
    wxDC* during = nullptr;
    drawer.paint = [&](Drawer& self) {
        during = self.getCurrentDC();
        self.fillRectangle(wxRect(0, 0, 100, 100), *wxRED);
    };
    // Binding the same window again replaces the binding.
    drawer.bindPaint(first);
    const int before = paints[first];
    ASSERT_NO_FATAL_FAILURE(repaint(first));
    EXPECT_EQ(drawer.draws, paints[first] - before);
    EXPECT_NE(during, nullptr);
    EXPECT_EQ(drawer.getCurrentDC(), nullptr);
}

TEST_F(PaintTest, RebindingLeavesTheEarlierWindow)
{
    Drawer drawer(first);
    drawer.bindPaint(second);
    EXPECT_EQ(drawer.getBoundWindow(), second);
    ASSERT_NO_FATAL_FAILURE(repaint(first));
    EXPECT_EQ(drawer.draws, 0);
    const int before = paints[second];
    ASSERT_NO_FATAL_FAILURE(repaint(second));
    EXPECT_EQ(drawer.draws, paints[second] - before);
    EXPECT_GT(drawer.draws, 0);
}

TEST_F(PaintTest, NeitherSideOutlivesTheOther)
{
    // A drawer gone before its window is no longer called by it.
    {
        Drawer gone(first);
    }
    ASSERT_NO_FATAL_FAILURE(repaint(first));
    // A window gone before its drawer is not touched when the drawer goes.
    auto drawer = std::make_unique<Drawer>(second);
    delete second;
    EXPECT_EQ(drawer->getBoundWindow(), nullptr);
    drawer.reset();
}

// A bound object that draws into another object's DC for a while gives it
// back without deleting it: the owner keeps drawing into it.
TEST_F(PaintTest, ABorrowedDCIsNeverDeleted)
{
    Drawer borrower(first);
    borrower.paint = [](Drawer& self) { self.fillRectangle(wxRect(0, 0, 5, 5), *wxRED); };
    Drawer owner;
    owner.paint = [&](Drawer& self) {
        borrower.shareDC(self);
        borrower.fillRectangle(wxRect(0, 0, 10, 10), *wxRED);
        borrower.releaseDC();
        self.fillRectangle(wxRect(10, 0, 10, 10), *wxBLUE);
    };
    const wxImage image = picture(owner, wxSize(30, 20));
    EXPECT_EQ(colourAt(image, 5, 5), *wxRED);
    EXPECT_EQ(colourAt(image, 15, 5), *wxBLUE);
    EXPECT_EQ(borrower.getCurrentDC(), nullptr);
}

} // namespace
