// The scroll bar: thumb geometry, clamping and the flags of scrollTo, the
// posted positions, the wheel with its quarter-notch rule and deferral, wheel
// routing, and the thumb drag with its mouse capture.
#include "FilterEventHarness.h"
#include "GuiTest.h"
#include "gui/ScrollBar.h"
#include "gui/Scrollable.h"

#include <wx/panel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// A window with settable view and content lengths that records the positions
// it was asked to show.
class FakeTarget : public wxPanel, public Scrollable {
public:
    explicit FakeTarget(wxWindow* parent) : wxPanel(parent, wxID_ANY, wxPoint(0, 0), wxSize(200, 100)) {}
    wxSize getViewSize() override { return view; }
    wxSize getContentSize() override { return content; }
    void setScrollPosition(int position) override { positions.push_back(position); }

    wxSize view{200, 100};
    wxSize content{200, 100};
    std::vector<int> positions;
};

// A bar whose global pointer the test puts where it needs it.
class TestBar : public ScrollBar {
public:
    using ScrollBar::ScrollBar;
    wxPoint pointer{-1000, -1000};

protected:
    wxPoint getPointerPosition() const override { return pointer; }
};

class ScrollBarTest : public ::testing::Test {
protected:
    ScrollBarTest()
    {
        target = new FakeTarget(frame.frame());
        bar = new TestBar(frame.frame(), 118, wxPoint(200, 0), wxSize(24, 100));
        bar->setScrollable(target, true);
        bar->Bind(wxEVT_SCROLLBAR, [this](wxCommandEvent& event) { posted.push_back(event.GetInt()); });
    }

    // View and content lengths along the axis, and a track of `track` pixels.
    void setLengths(int view, int content, int track = 100)
    {
        target->view.y = view;
        target->content.y = content;
        bar->SetSize(wxSize(24, track));
        bar->layoutTrack();
    }

    // Posted positions, once the posted events arrived.
    std::vector<int> takePosted()
    {
        qvtest::pumpEvents();
        std::vector<int> out;
        out.swap(posted);
        return out;
    }

    wxMouseEvent wheel(int rotation, int modifiers = wxMOD_NONE)
    {
        wxMouseEvent event(wxEVT_MOUSEWHEEL);
        event.m_wheelRotation = rotation;
        event.m_wheelDelta = 120;
        event.m_linesPerAction = 3;
        event.SetControlDown(modifiers & wxMOD_CONTROL);
        event.SetAltDown(modifiers & wxMOD_ALT);
        event.SetShiftDown(modifiers & wxMOD_SHIFT);
        return event;
    }

    void pointAtTarget()
    {
        bar->pointer = target->GetScreenPosition() + wxPoint(50, 50);
    }

    // Before the frame: the frame's end may still deliver posted positions.
    std::vector<int> posted;
    qvtest::TestFrame frame{wxSize(300, 200)};
    FakeTarget* target;
    TestBar* bar;
};

TEST_F(ScrollBarTest, ThumbGeometry)
{
    struct Case {
        const char* what;
        int view, content, track, position;
        int thumbStart, thumbLength;
    };
    const Case cases[] = {
        {"natural length", 100, 200, 100, 0, 0, 50},
        {"natural length, halfway", 100, 200, 100, 50, 25, 50},
        {"short thumb enlarged, at the start", 10, 1000, 100, 0, 0, 32},
        {"short thumb enlarged, ends at the track end", 10, 1000, 100, 990, 68, 32},
        {"short thumb enlarged, middle", 10, 1000, 100, 495, 34, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setLengths(c.view, c.content, c.track);
        bar->setPosition(c.position);
        bar->layoutThumb();
        EXPECT_EQ(bar->getThumbRect().y, c.thumbStart);
        EXPECT_EQ(bar->getThumbRect().height, c.thumbLength);
        EXPECT_EQ(bar->getThumbRect().GetBottom() + 1 <= c.track, true);
    }
}

TEST_F(ScrollBarTest, TrackFollowsAlignmentAndInsets)
{
    // Thickness 24 and thumb 8 at scale 1 in the styles 1 and 2.
    struct Case {
        int alignment;
        int x;
    };
    for (const Case c : {Case{0, 0}, Case{wxALIGN_RIGHT, 16}, Case{wxALIGN_CENTER, 8}}) {
        SCOPED_TRACE(c.alignment);
        bar->setAlignment(c.alignment);
        bar->layoutTrack();
        EXPECT_EQ(bar->getTrackRect().x, c.x);
    }
    bar->setInsetTopBottom(BaseSize<int>(5));
    setLengths(10, 1000, 100);
    EXPECT_EQ(bar->getTrackRect().y, 5);
    EXPECT_EQ(bar->getTrackRect().height, 90);
}

TEST_F(ScrollBarTest, ScrollToClampsAndPostsOnlyChanges)
{
    setLengths(100, 1000);
    struct Case {
        const char* what;
        int start, pos, flags;
        int expected;
        bool posts;
    };
    const Case cases[] = {
        {"plain", 0, 300, ScrollBar::SCROLL_PLAIN, 300, true},
        {"beyond the end clamps to C - V", 0, 5000, ScrollBar::SCROLL_PLAIN, 900, true},
        {"negative clamps to 0", 300, -50, ScrollBar::SCROLL_PLAIN, 0, true},
        {"unchanged posts nothing", 300, 300, ScrollBar::SCROLL_PLAIN, 300, false},
        {"visible position with flag 8", 300, 350, ScrollBar::SCROLL_IF_HIDDEN, 300, false},
        {"hidden position with flag 8 becomes the start", 300, 120, ScrollBar::SCROLL_IF_HIDDEN, 120, true},
        {"end of the view", 0, 500, ScrollBar::SCROLL_END, 400, true},
        {"centre", 0, 500, ScrollBar::SCROLL_CENTRE, 450, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bar->setPosition(c.start);
        takePosted();
        bar->scrollTo(c.pos, c.flags);
        EXPECT_EQ(bar->getPosition(), c.expected);
        EXPECT_EQ(takePosted(), c.posts ? std::vector<int>{c.expected} : std::vector<int>{});
    }
    // An odd view length centres on its lower half.
    setLengths(11, 1000);
    bar->setPosition(0);
    bar->scrollTo(100, ScrollBar::SCROLL_CENTRE);
    EXPECT_EQ(bar->getPosition(), 95);
    // setPosition neither clamps nor posts.
    takePosted();
    bar->setPosition(5000);
    EXPECT_EQ(bar->getPosition(), 5000);
    EXPECT_TRUE(takePosted().empty());
}

TEST_F(ScrollBarTest, ContentResizeKeepsTheFraction)
{
    setLengths(100, 2000);
    bar->scrollTo(500, ScrollBar::SCROLL_PLAIN);
    target->content.y = 1000;
    bar->onContentResized();
    EXPECT_EQ(bar->getPosition(), 250);
}

TEST_F(ScrollBarTest, PositionFromPointerWithoutTrackLengthStays)
{
    setLengths(100, 1000);
    bar->setPosition(200);
    // Nothing drawn yet: no track length to divide by.
    EXPECT_EQ(bar->positionFromPointer(wxPoint(5, 50)), 200);
    // A track shorter than the thumb's minimum.
    setLengths(10, 1000, 20);
    bar->layoutThumb();
    EXPECT_EQ(bar->positionFromPointer(wxPoint(5, 10)), 200);
    // A usable track: the thumb centre at the track centre shows the middle.
    setLengths(100, 1000, 100);
    bar->layoutThumb();
    EXPECT_EQ(bar->positionFromPointer(wxPoint(5, 50)), 500);
}

TEST_F(ScrollBarTest, WheelMovesByNotchesWithAQuarterAtLeast)
{
    frame.show();
    setLengths(100, 1000);
    pointAtTarget();
    bar->setDeferredWheel(false);
    struct Case {
        const char* what;
        std::vector<int> rotations;
        int moved;
    };
    const Case cases[] = {
        {"one notch forward scrolls towards the start", {120}, -30},
        {"one notch back", {-120}, 30},
        {"four quarter notches make one", {30, 30, 30, 30}, -30},
        {"three quarters are not yet a notch", {30, 30, 30}, 0},
        {"tiny smooth rotations count as quarters", {2, 2, 2, 2}, -30},
        {"a rotation of 0 counts forward", {0, 0, 0, 0}, -30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bar = new TestBar(frame.frame(), wxID_ANY, wxPoint(200, 0), wxSize(24, 100));
        bar->setScrollable(target, true);
        bar->setDeferredWheel(false);
        setLengths(100, 1000);
        pointAtTarget();
        bar->setPosition(300);
        for (int rotation : c.rotations) {
            wxMouseEvent event = wheel(rotation);
            EXPECT_FALSE(bar->catchGlobalEvent(event)) << "a wheel over the target is taken";
        }
        EXPECT_EQ(bar->getPosition(), 300 + c.moved);
        bar->Destroy();
    }
}

TEST_F(ScrollBarTest, DeferredWheelAmountsAddUp)
{
    frame.show();
    setLengths(100, 1000);
    pointAtTarget();
    bar->setPosition(300);
    for (int i = 0; i < 2; ++i) {
        wxMouseEvent event = wheel(-120);
        EXPECT_FALSE(bar->catchGlobalEvent(event));
    }
    EXPECT_EQ(bar->getPosition(), 300) << "nothing moves before idle time";
    qvtest::pumpEvents();
    EXPECT_EQ(bar->getPosition(), 360);
}

TEST_F(ScrollBarTest, WheelModifiersAndOrientation)
{
    frame.show();
    setLengths(100, 1000);
    pointAtTarget();
    bar->setDeferredWheel(false);
    auto* horizontal = new TestBar(frame.frame(), wxID_ANY, wxPoint(0, 100), wxSize(200, 24));
    horizontal->setScrollable(target, false);
    horizontal->setDeferredWheel(false);
    horizontal->pointer = bar->pointer;
    target->view.x = 100;
    target->content.x = 1000;
    horizontal->layoutTrack();
    struct Case {
        const char* what;
        int modifiers;
        bool verticalTakes, horizontalTakes;
    };
    const Case cases[] = {
        {"plain wheel: vertical only", wxMOD_NONE, true, false},
        {"Shift: horizontal only", wxMOD_SHIFT, false, true},
        {"Ctrl is left alone", wxMOD_CONTROL, false, false},
        {"Alt is left alone", wxMOD_ALT, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wxMouseEvent first = wheel(-120, c.modifiers);
        EXPECT_EQ(!bar->catchGlobalEvent(first), c.verticalTakes);
        wxMouseEvent second = wheel(-120, c.modifiers);
        EXPECT_EQ(!horizontal->catchGlobalEvent(second), c.horizontalTakes);
    }
    // Away from the target no bar takes the wheel.
    bar->pointer = wxPoint(-500, -500);
    wxMouseEvent away = wheel(-120);
    EXPECT_TRUE(bar->catchGlobalEvent(away));
}

TEST_F(ScrollBarTest, ContentThatFitsLetsEverythingPass)
{
    frame.show();
    setLengths(100, 100);
    pointAtTarget();
    wxMouseEvent event = wheel(-120);
    EXPECT_TRUE(bar->catchGlobalEvent(event));
    const int before = bar->getPosition();
    qvtest::sendMouse(bar, wxEVT_LEFT_DOWN, wxPoint(5, 80));
    EXPECT_EQ(bar->getPosition(), before);
    EXPECT_FALSE(bar->HasCapture());
}

TEST_F(ScrollBarTest, AListedWindowInAnotherFrameKeepsTheWheel)
{
    frame.show();
    setLengths(100, 1000);
    pointAtTarget();
    EXPECT_TRUE(bar->ownsPointer(bar->pointer));
    // A window of another frame over the target, listed as dialogs list themselves.
    qvtest::TestFrame other(wxSize(300, 200), "over");
    other.show();
    ScrollBar::registerWindow(other.frame());
    const wxPoint over = other->GetScreenPosition() + wxPoint(50, 50);
    EXPECT_FALSE(bar->ownsPointer(over));
    ScrollBar::unregisterWindow(other.frame());
    // A hidden target takes nothing.
    target->Hide();
    EXPECT_FALSE(bar->ownsPointer(bar->pointer));
}

TEST_F(ScrollBarTest, ADestroyedBarLeavesTheWindowLists)
{
    frame.show();
    setLengths(100, 1000);
    auto* forgotten = new TestBar(frame.frame(), wxID_ANY, wxPoint(200, 0), wxSize(24, 100));
    forgotten->setScrollable(target, true);
    forgotten->registerBar();
    const wxPoint overIt = forgotten->GetScreenPosition() + wxPoint(5, 5);
    bar->registerBar();
    // Its owner never unregisters it.
    forgotten->Destroy();
    qvtest::pumpEvents();
    // The remaining bar is the only listed window there now.
    EXPECT_TRUE(bar->ownsPointer(overIt));
    bar->unregisterBar();
}

TEST_F(ScrollBarTest, ThumbDragCapturesAndReleasesOnce)
{
    frame.show();
    setLengths(100, 1000);
    bar->Refresh();
    qvtest::pumpEvents();
    bar->layoutThumb();
    // A press on the track below the thumb centres the view on that point.
    qvtest::sendMouse(bar, wxEVT_LEFT_DOWN, wxPoint(12, 50));
    EXPECT_TRUE(bar->HasCapture());
    EXPECT_EQ(bar->getPosition(), 450);
    qvtest::sendMouse(bar, wxEVT_LEFT_UP, wxPoint(12, 50));
    wxMouseEvent release(wxEVT_LEFT_UP);
    EXPECT_TRUE(bar->catchGlobalEvent(release));
    EXPECT_FALSE(bar->HasCapture());
    // A second release (a press elsewhere that never captured) must not try
    // to release a capture the bar does not hold: that would assert.
    wxMouseEvent again(wxEVT_LEFT_UP);
    EXPECT_TRUE(bar->catchGlobalEvent(again));

    // Content that shrinks to fit during the drag still lets the release
    // end it.
    qvtest::sendMouse(bar, wxEVT_LEFT_DOWN, wxPoint(12, 80));
    ASSERT_TRUE(bar->HasCapture());
    target->content.y = 100;
    qvtest::sendMouse(bar, wxEVT_LEFT_UP, wxPoint(12, 80));
    wxMouseEvent late(wxEVT_LEFT_UP);
    EXPECT_TRUE(bar->catchGlobalEvent(late));
    EXPECT_FALSE(bar->HasCapture());
}

TEST_F(ScrollBarTest, ThicknessFollowsTheElementStyle)
{
    EXPECT_EQ(bar->getThicknessPixels(), 24);
    EXPECT_EQ(bar->GetMinSize().x, 24);
    bar->setThickness(12, 4);
    EXPECT_EQ(bar->GetSize().x, 12);
    EXPECT_EQ(bar->getThickness().get(1), 12);
    EXPECT_EQ(bar->getTrackRect(), wxRect(4, 0, 4, 100)) << "the track follows at once";
}

TEST_F(ScrollBarTest, DrawsTheThumbInItsColour)
{
    setLengths(50, 100);
    bar->SetBackgroundColour(*wxWHITE);
    const wxBitmap plain = qvtest::renderPaint(wxSize(24, 100), [this](wxDC& dc) { bar->drawIntoDC(dc); });
    EXPECT_TRUE(qvtest::colourNear(plain, wxPoint(12, 10), wxColour(237, 237, 237)));
    EXPECT_TRUE(qvtest::colourNear(plain, wxPoint(12, 75), *wxWHITE));
    EXPECT_TRUE(qvtest::colourNear(plain, wxPoint(2, 10), *wxWHITE)) << "the thumb is 8 wide, centred";
    bar->setColour(wxColour(250, 122, 32));
    const wxBitmap coloured = qvtest::renderPaint(wxSize(24, 100), [this](wxDC& dc) { bar->drawIntoDC(dc); });
    EXPECT_TRUE(qvtest::colourNear(coloured, wxPoint(12, 10), wxColour(250, 122, 32)));
}

// On a loaded machine the motion events lag behind the pointer: the thumb goes
// where the bar's own motion happened, never first to where the pointer is by
// now and then back.
TEST_F(ScrollBarTest, ThumbDragFollowsTheBarsOwnMotionWhenThePointerIsAhead)
{
    FilterEventHarness harness;
    setLengths(100, 1000);
    frame.show();
    qvtest::sendMouse(bar, wxEVT_LEFT_DOWN, wxPoint(12, 10)); // on the thumb
    ASSERT_TRUE(bar->HasCapture());
    takePosted();
    bar->pointer = bar->GetScreenPosition() + wxPoint(12, 90);
    wxMouseEvent motion(wxEVT_MOTION);
    motion.SetEventObject(bar);
    motion.SetPosition(wxPoint(12, 50));
    motion.SetLeftDown(true);
    motion.SetTimestamp(100);
    bar->ProcessWindowEvent(motion);
    const std::vector<int> moved = takePosted();
    // One position, that of y = 50 (the pointer's y = 90 gives 900).
    EXPECT_EQ(moved, std::vector<int>{526});
    EXPECT_EQ(bar->getPosition(), 526);
    wxMouseEvent release(wxEVT_LEFT_UP);
    release.SetEventObject(bar);
    release.SetPosition(wxPoint(12, 50));
    bar->ProcessWindowEvent(release);
    EXPECT_FALSE(bar->HasCapture());
}

// Real X input: GTK grabs the pointer for the bar that got the press, the
// application's event filter hands every event to the catchers.
class ScrollBarRealInputTest : public ScrollBarTest {
protected:
    ScrollBarRealInputTest()
    {
        real = new ScrollBar(frame.frame(), 119, wxPoint(240, 0), wxSize(24, 100));
        real->setScrollable(target, true);
        real->Bind(wxEVT_SCROLLBAR, [this](wxCommandEvent& event) { realPosted.push_back(event.GetInt()); });
        setLengths(100, 1000);
        real->SetSize(wxSize(24, 100));
        frame.show();
        qvtest::pumpEvents();
    }

    // What the auto-scroll timer delivers when it runs out: a timer of the
    // same owner and id runs out at once.
    void autoScrollTimerRunsOut()
    {
        wxTimer same(real, ScrollBar::AUTO_SCROLL_TIMER);
        same.Notify();
        qvtest::pumpEvents();
    }

    std::vector<int> realPosted;
    FilterEventHarness harness;
    ScrollBar* real;
};

TEST_F(ScrollBarRealInputTest, ThumbDragFollowsThePointerWithPostedPositions)
{
    wxUIActionSimulator simulator;
    qvtest::realMoveTo(real, wxPoint(12, 10)); // on the thumb at the start
    simulator.MouseDown();
    qvtest::pumpEvents();
    EXPECT_TRUE(real->HasCapture());
    for (int y = 20; y <= 90; y += 10)
        qvtest::realMoveTo(real, wxPoint(12, y));
    simulator.MouseUp();
    EXPECT_TRUE(qvtest::pumpUntil([this] { return !real->HasCapture(); }));
    ASSERT_FALSE(realPosted.empty());
    EXPECT_TRUE(std::is_sorted(realPosted.begin(), realPosted.end()));
    EXPECT_GT(realPosted.back(), 700);
    EXPECT_EQ(real->getPosition(), realPosted.back());
    EXPECT_TRUE(target->positions.empty()) << "the bar never moves its target itself";
}

TEST_F(ScrollBarRealInputTest, DraggingBeyondTheTargetScrollsUntilRelease)
{
    wxUIActionSimulator simulator;
    qvtest::realMoveTo(target, wxPoint(50, 50));
    simulator.MouseDown();
    qvtest::pumpEvents();
    qvtest::realMoveTo(target, wxPoint(50, 140)); // 40 px below its bottom edge
    // The real timer keeps stepping while the button is held: a step each
    // 200 - 38 ms, at least twice (a bounded poll, never a fixed wait).
    EXPECT_TRUE(qvtest::pumpUntil([this] { return real->getPosition() >= 2 * (15 + 38 / 5); }, 5000))
        << real->getPosition();
    simulator.MouseUp();
    EXPECT_TRUE(qvtest::pumpUntil([] { return !wxGetMouseState().LeftIsDown(); }));
    qvtest::pumpEvents();
    const int stopped = real->getPosition();
    autoScrollTimerRunsOut();
    autoScrollTimerRunsOut();
    EXPECT_EQ(real->getPosition(), stopped) << "auto-scrolling ends with the button";
}

} // namespace
