// The GUI test helpers themselves: pictures of windows, pixel probes and
// synthetic input must work under Xvfb, or every GUI test built on them lies.
#include "GuiTest.h"
#include "CallbackScope.h"

#include <wx/dcclient.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

namespace {

using qvtest::Pixel;

// A window that paints its left half red and its right half blue.
class HalvesPanel : public wxPanel {
public:
    explicit HalvesPanel(wxWindow* parent) : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(80, 40))
    {
        // With this style the background is not erased before the paint event, so paint has to
        // cover the whole client area, as its two rectangles do.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxPaintDC dc(this);
            paint(dc);
        });
    }
    // Takes any device context, so the test can run the same drawing code into a bitmap and
    // compare it with the screen.
    void paint(wxDC& dc)
    {
        const wxSize size = GetClientSize();
        // A visible pen would outline the rectangles and put its own colour on the border pixels
        // probed below.
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(*wxRED_BRUSH);
        dc.DrawRectangle(0, 0, size.x / 2, size.y);
        dc.SetBrush(*wxBLUE_BRUSH);
        // The blue part takes the rest of the width, so an odd size leaves no gap: 41 pixels give
        // 20 red and 21 blue.
        dc.DrawRectangle(size.x / 2, 0, size.x - size.x / 2, size.y);
    }
};

TEST(GuiTestSupport, OwnPaintCodeAndScreenCaptureGiveTheSamePixels)
{
    qvtest::TestFrame frame(wxSize(200, 100));
    // A frame stretches its only child: the painted panel sits on a plain one.
    auto* panel = new HalvesPanel(new wxPanel(frame.frame()));
    panel->SetPosition(wxPoint(30, 20));
    frame.show();

    const wxBitmap painted = qvtest::renderPaint(panel->GetClientSize(), [panel](wxDC& dc) { panel->paint(dc); });
    const wxBitmap captured = qvtest::captureWindow(panel);
    ASSERT_TRUE(captured.IsOk());
    EXPECT_EQ(captured.GetSize(), wxSize(80, 40));
    for (const wxBitmap* picture : {&painted, &captured}) {
        // At 80 by 40 the colours meet between columns 39 and 40. The probes take both sides of
        // that border and points near or at two opposite corners.
        EXPECT_TRUE(qvtest::colourNear(*picture, {2, 2}, *wxRED));
        EXPECT_TRUE(qvtest::colourNear(*picture, {39, 39}, *wxRED));
        EXPECT_TRUE(qvtest::colourNear(*picture, {40, 0}, *wxBLUE));
        EXPECT_TRUE(qvtest::colourNear(*picture, {79, 39}, *wxBLUE));
    }
    // A capture after a change shows the change, not an older frame.
    panel->SetSize(wxSize(40, 40));
    // At 40 pixels wide the border lies at column 20, so column 39 is now blue. In the earlier
    // picture it was red.
    EXPECT_TRUE(qvtest::colourNear(qvtest::captureWindow(panel), {39, 39}, *wxBLUE));

    // Partly off the screen: the visible part is read, the rest is black.
    frame->Move(1920 - 60, 10);
    qvtest::pumpEvents();
    const wxBitmap clipped = qvtest::captureWindow(panel);
    ASSERT_TRUE(clipped.IsOk());
    EXPECT_TRUE(qvtest::colourNear(clipped, {2, 2}, *wxRED));
    EXPECT_TRUE(qvtest::colourNear(clipped, {39, 39}, *wxBLACK));
}

TEST(GuiTestSupport, RenderPaintWithAlphaStartsTransparent)
{
    const wxBitmap bitmap = qvtest::renderPaint(
        wxSize(10, 10), [](wxDC&) {}, *wxWHITE, true);
    // The paint function draws nothing, so this is the pixel the bitmap started with: the white
    // passed above must not show when alpha is asked for.
    EXPECT_TRUE(qvtest::pixelNear(bitmap.ConvertToImage(), {5, 5}, Pixel{0, 0, 0, 0}, 0));
    // The point lies outside the 10 by 10 picture, and the probe must answer false there even for
    // black.
    EXPECT_FALSE(qvtest::colourNear(bitmap, {20, 20}, *wxBLACK));
}

TEST(GuiTestSupport, SyntheticInputReachesTheHandlers)
{
    qvtest::TestFrame frame;
    auto* panel = new wxPanel(frame.frame(), wxID_ANY, wxPoint(0, 0), wxSize(100, 100));
    wxPoint down;
    int ups = 0;
    wxString chars;
    bool shiftSeen = false;
    qvtest::CallbackScope scope;
    scope.bind(panel, wxEVT_LEFT_DOWN, [&](wxMouseEvent& event) {
        down = event.GetPosition();
        shiftSeen = event.ShiftDown();
    });
    scope.bind(panel, wxEVT_LEFT_UP, [&](wxMouseEvent&) { ++ups; });
    scope.bind(panel, wxEVT_CHAR, [&](wxKeyEvent& event) { chars += wxString(event.GetUnicodeKey()); });
    qvtest::click(panel, {12, 34}, wxMOD_SHIFT);
    qvtest::typeChar(panel, 'a');
    // A character beyond ASCII checks that the whole Unicode value reaches the handler.
    qvtest::typeChar(panel, L'\u00e9');
    EXPECT_EQ(down, wxPoint(12, 34));
    EXPECT_TRUE(shiftSeen);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(chars, wxString(L"a\u00e9"));
}

TEST(GuiTestSupport, RealXInputArrivesThroughTheServer)
{
    qvtest::TestFrame frame(wxSize(200, 100));
    auto* background = new wxPanel(frame.frame());
    auto* panel = new wxPanel(background, wxID_ANY, wxPoint(0, 0), wxSize(100, 100));
    auto* text = new wxTextCtrl(background, wxID_ANY, "", wxPoint(110, 10), wxSize(80, 30));
    // No click inside the panel gives this position, so a press that never arrived cannot pass for
    // one at the origin.
    wxPoint down(-1, -1);
    int ups = 0;
    qvtest::CallbackScope scope;
    scope.bind(panel, wxEVT_LEFT_DOWN, [&](wxMouseEvent& event) {
        down = event.GetPosition();
        event.Skip();
    });
    scope.bind(panel, wxEVT_LEFT_UP, [&](wxMouseEvent& event) {
        ++ups;
        event.Skip();
    });
    frame.show();
    qvtest::realClick(panel, {25, 30});
    EXPECT_EQ(down, wxPoint(25, 30));
    EXPECT_EQ(ups, 1);

    text->SetFocus();
    // A real key goes to whichever window has the focus, and GTK may grant it later than SetFocus
    // returns, so the key has to wait.
    qvtest::pumpUntil([text] { return wxWindow::FindFocus() == text; });
    qvtest::realKey('x');
    EXPECT_EQ(text->GetValue(), "x");
}

} // namespace
