// Click and drag detection: click series, the drag threshold, the one drag of
// the process and where it ends, with synthetic events and once with real X
// input (the pointer grab of GTK).
#include "GuiTest.h"
#include "CallbackScope.h"
#include "TimerSeam.h"
#include "gui/ExtendedMouseEvents.h"

#include <wx/app.h>
#include <wx/panel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

std::string at(const wxPoint& point)
{
    return "@" + std::to_string(point.x) + "," + std::to_string(point.y);
}

// An observer that records its callbacks and its drag actions as "name:what".
class Recorder : public ExtendedMouseEventObserver, public ActionListener {
public:
    Recorder(wxWindow* window, const std::string& name, Log& log)
        : ExtendedMouseEventObserver(window), name(name), log(log)
    {
        connect(ExtendedMouseAction::BEGIN_DRAG, &Recorder::onBegin, this);
        connect(ExtendedMouseAction::ON_DRAG, &Recorder::onOn, this);
        connect(ExtendedMouseAction::END_DRAG, &Recorder::onEnd, this);
    }
    ~Recorder() override { releaseMouseEvents(); }

    void onClick(int count, wxMouseEvent& first) override
    {
        add("click" + std::to_string(count) + at(first.GetPosition()));
    }
    void onDragStart(wxMouseEvent&) override { add("start"); }
    void onDragging(wxMouseEvent&) override { add("drag"); }
    void onDragEnd(wxMouseEvent& event) override { add("end" + at(event.GetPosition())); }
    void onMouseEvent(wxMouseEvent&) override { add("move"); }

private:
    void add(const std::string& what) { log.push_back(name + ":" + what); }
    SlotResult onBegin(ExtendedMouseActionSlotData) { return add("BEGIN"), SlotResult::NEXT_SLOT; }
    SlotResult onOn(ExtendedMouseActionSlotData) { return add("ON"), SlotResult::NEXT_SLOT; }
    SlotResult onEnd(ExtendedMouseActionSlotData) { return add("END"), SlotResult::NEXT_SLOT; }

    std::string name;
    Log& log;
};

// A window that is its own observer, as the labels are.
class Watched : public wxPanel, public Recorder {
public:
    Watched(wxWindow* parent, const std::string& name, Log& log, wxPoint position, wxSize size = wxSize(100, 80))
        : wxPanel(parent, wxID_ANY, position, size), Recorder(this, name, log)
    {
    }
};

// A mouse event as the toolkit delivers it, with the left button state.
void send(wxWindow* window, wxEventType type, wxPoint where, bool leftDown = false)
{
    wxMouseEvent event(type);
    event.SetEventObject(window);
    event.SetId(window->GetId());
    event.SetPosition(where);
    event.SetLeftDown(leftDown || type == wxEVT_LEFT_DOWN);
    window->ProcessWindowEvent(event);
}

// Puts the real pointer on a point of the screen, away from the test windows
// unless asked otherwise, and waits until the server has moved it.
void movePointer(wxPoint onScreen)
{
    wxUIActionSimulator().MouseMove(onScreen);
    qvtest::pumpUntil([onScreen] { return wxGetMousePosition() == onScreen; }, 2000);
}

class ExtendedMouseEventsTest : public ::testing::Test {
protected:
    ExtendedMouseEventsTest()
        : frame(wxSize(400, 300)), a(new Watched(frame.frame(), "A", log, wxPoint(0, 0))),
          b(new Watched(frame.frame(), "B", log, wxPoint(200, 0)))
    {
        // Releases of a drag are resolved under the real pointer: keep it off
        // the test windows unless a test puts it there.
        frame.show();
        movePointer(wxPoint(1900, 1060));
    }

    // Puts the real pointer over the window, then forgets the moves it caused.
    void pointAt(wxWindow* window, wxPoint where)
    {
        qvtest::realMoveTo(window, where);
        qvtest::pumpEvents();
        log.clear();
    }
    ~ExtendedMouseEventsTest() override { ExtendedMouseEvents::stopDragging(); }

    // Press at `from`, then a move with the left button to `to`.
    void pressAndMove(wxWindow* window, wxPoint from, wxPoint to)
    {
        send(window, wxEVT_LEFT_DOWN, from);
        send(window, wxEVT_MOTION, to, true);
    }

    Log log;
    qvtest::TestFrame frame;
    Watched* a;
    Watched* b;
};

TEST_F(ExtendedMouseEventsTest, ReleasesWithin300MsFormOneClickSeriesWithTheFirstRelease)
{
    struct Case {
        const char* what;
        int presses;
        bool firstPressSeen;
        Log expected;
    } const cases[] = {
        {"single click", 1, true, {"A:click1@10,10"}},
        {"double click", 2, true, {"A:click2@10,10"}},
        {"triple click", 3, true, {"A:click3@10,10"}},
        // A release with no press seen on the window counts nothing.
        {"release without press", 1, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        for (int i = 0; i < c.presses; ++i) {
            // Each press moves the press position; the first release stays.
            if (c.firstPressSeen)
                send(a, wxEVT_LEFT_DOWN, wxPoint(10 + i, 10 + i));
            send(a, wxEVT_LEFT_UP, wxPoint(10 + i, 10 + i));
        }
        ExtendedMouseEvents& events = *a->getMouseEvents();
        if (!c.firstPressSeen) {
            EXPECT_FALSE(events.getClickTimer().IsRunning());
            EXPECT_EQ(log, c.expected);
            continue;
        }
        EXPECT_TRUE(a->isPressed());
        EXPECT_EQ(a->getPressPosition(), wxPoint(10 + c.presses - 1, 10 + c.presses - 1));
        EXPECT_TRUE(log.empty()) << "nothing before the series is over";
        EXPECT_EQ(events.getClickTimer().GetId(), ExtendedMouseEvents::clickTimerId);
        qvtest::expireOneShot(events.getClickTimer(), ExtendedMouseEvents::clickSeriesMs);
        EXPECT_EQ(log, c.expected);
        EXPECT_FALSE(a->isPressed());
        EXPECT_EQ(events.getClickCount(), 0);
    }
}

TEST_F(ExtendedMouseEventsTest, ADragStartsFartherThanTenWholePixelsFromThePress)
{
    struct Case {
        wxPoint to;
        bool drags;
    } const cases[] = {
        {{60, 44}, false}, // 10 right, 4 down: 10.77 truncates to 10
        {{61, 40}, true},  // 11 right
        {{50, 29}, true},  // 11 up
        {{57, 47}, false}, // 7 and 7: 9.9
        {{58, 48}, true},  // 8 and 8: 11.3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.to.x << "," << c.to.y);
        log.clear();
        pressAndMove(a, wxPoint(50, 40), c.to);
        EXPECT_EQ(ExtendedMouseEvents::isDragging(), c.drags);
        EXPECT_EQ(log, c.drags ? Log({"A:start", "A:BEGIN"}) : Log());
        send(a, wxEVT_LEFT_UP, c.to);
        EXPECT_FALSE(ExtendedMouseEvents::isDragging());
        a->fireClicks();
    }
}

TEST_F(ExtendedMouseEventsTest, ADragReportsItsStepsWithCallbackAndActionInOrder)
{
    // A click, then within the series a press and a drag: the click comes first.
    send(a, wxEVT_LEFT_DOWN, wxPoint(20, 20));
    send(a, wxEVT_LEFT_UP, wxPoint(20, 20));
    pressAndMove(a, wxPoint(21, 21), wxPoint(40, 21));
    EXPECT_FALSE(a->getMouseEvents()->getClickTimer().IsRunning());
    send(a, wxEVT_MOTION, wxPoint(50, 25), true);
    send(a, wxEVT_LEFT_UP, wxPoint(55, 30));
    EXPECT_EQ(log, Log({"A:click1@20,20", "A:start", "A:BEGIN", "A:drag", "A:ON", "A:END", "A:end@55,30"}));
    EXPECT_FALSE(a->isDragging());
    // The release that ended the drag starts no click series.
    EXPECT_FALSE(a->getMouseEvents()->getClickTimer().IsRunning());
}

TEST_F(ExtendedMouseEventsTest, MovesWithoutButtonReachTheObserverAndMovesWithOneNever)
{
    send(a, wxEVT_MOTION, wxPoint(5, 5));
    send(a, wxEVT_MOTION, wxPoint(6, 5), true);
    wxMouseEvent right(wxEVT_MOTION);
    right.SetRightDown(true);
    a->ProcessWindowEvent(right);
    EXPECT_EQ(log, Log({"A:move"}));
}

TEST_F(ExtendedMouseEventsTest, WhileDraggingAPressElsewhereIsConsumedAndItsReleaseEndsTheDragThere)
{
    // A window with its own press handler, watched for another observer.
    wxPanel* c = new wxPanel(frame.frame(), wxID_ANY, wxPoint(200, 150), wxSize(100, 80));
    int cPresses = 0;
    qvtest::CallbackScope scope;
    scope.bind(c, wxEVT_LEFT_DOWN, [&cPresses](wxMouseEvent& event) { ++cPresses, event.Skip(); });
    Recorder recorder(c, "C", log);
    send(c, wxEVT_LEFT_DOWN, wxPoint(5, 5));
    EXPECT_EQ(cPresses, 1);
    send(c, wxEVT_LEFT_UP, wxPoint(5, 5));
    recorder.fireClicks();

    pressAndMove(a, wxPoint(10, 10), wxPoint(30, 10));
    log.clear();
    send(c, wxEVT_LEFT_DOWN, wxPoint(5, 5));
    EXPECT_EQ(cPresses, 1) << "the press belongs to the drag";
    send(c, wxEVT_LEFT_UP, wxPoint(7, 8));
    // C is the drop target; A, where the drag began, hears that it ended.
    EXPECT_EQ(log, Log({"C:END", "C:end@7,8", "A:END", "A:end@207,158"}));
    EXPECT_FALSE(ExtendedMouseEvents::isDragging());
}

TEST_F(ExtendedMouseEventsTest, AReleaseOnAWindowWithoutObserverEndsTheDrag)
{
    wxPanel* plain = new wxPanel(frame.frame(), wxID_ANY, wxPoint(0, 150), wxSize(100, 80));
    ExtendedMouseEvents watcher(plain);
    EXPECT_EQ(watcher.getObserver(), nullptr);
    pressAndMove(a, wxPoint(10, 10), wxPoint(30, 10));
    log.clear();
    send(plain, wxEVT_LEFT_UP, wxPoint(1, 2));
    EXPECT_FALSE(ExtendedMouseEvents::isDragging());
    EXPECT_EQ(log, Log({"A:END", "A:end@1,152"}));
    // The window may go before its watcher (an observer base destroyed after
    // the window part): the watcher then has nothing to unbind.
    delete plain;
    EXPECT_EQ(watcher.getHandlerWindow(), nullptr);
}

TEST_F(ExtendedMouseEventsTest, ANewObserverLeavesARunningDragAlone)
{
    pressAndMove(a, wxPoint(10, 10), wxPoint(30, 10));
    // A label rebuilt during the drag.
    Watched* rebuilt = new Watched(frame.frame(), "C", log, wxPoint(0, 150));
    EXPECT_TRUE(ExtendedMouseEvents::isDragging());
    EXPECT_TRUE(rebuilt->isDragging());
    send(a, wxEVT_LEFT_UP, wxPoint(30, 10));
    EXPECT_EQ(log.back(), "A:end@30,10");
    EXPECT_EQ(log.end()[-2], "A:END");
}

TEST_F(ExtendedMouseEventsTest, StoppingADragFiresEndDragWhereItBegan)
{
    pressAndMove(a, wxPoint(10, 10), wxPoint(30, 10));
    log.clear();
    // The drop target that took the drop stops it; its own end is its affair.
    b->stopDragging();
    EXPECT_FALSE(ExtendedMouseEvents::isDragging());
    EXPECT_EQ(log, Log({"A:END"}));
    b->stopDragging();
    EXPECT_EQ(log, Log({"A:END"})) << "a drag ends once";
    // Without its watcher an observer neither stops nor reports drags.
    pressAndMove(a, wxPoint(10, 10), wxPoint(30, 10));
    b->releaseMouseEvents();
    EXPECT_FALSE(b->isDragging());
    b->stopDragging();
    EXPECT_TRUE(ExtendedMouseEvents::isDragging());
    EXPECT_EQ(b->getPressPosition(), wxPoint(0, 0));
}

TEST_F(ExtendedMouseEventsTest, LeavingWithTheButtonDownStartsADragThatEndsWithEndDrag)
{
    // The pointer is really outside (parked away): a drag.
    send(a, wxEVT_LEFT_DOWN, wxPoint(10, 10));
    send(a, wxEVT_LEAVE_WINDOW, wxPoint(101, 10), true);
    EXPECT_EQ(log, Log({"A:start", "A:BEGIN"}));
    EXPECT_TRUE(ExtendedMouseEvents::isDragging());
    send(a, wxEVT_LEFT_UP, wxPoint(150, 10));
    EXPECT_EQ(log, Log({"A:start", "A:BEGIN", "A:END", "A:end@150,10"}));

    // The pointer only went onto a child window: still inside, no drag.
    wxPanel* child = new wxPanel(a, wxID_ANY, wxPoint(40, 40), wxSize(30, 30));
    pointAt(child, wxPoint(15, 15));
    send(a, wxEVT_LEFT_DOWN, wxPoint(10, 10));
    send(a, wxEVT_LEAVE_WINDOW, wxPoint(55, 55), true);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(ExtendedMouseEvents::isDragging());
    // Without the button down leaving starts nothing either.
    movePointer(wxPoint(1900, 1060));
    send(a, wxEVT_LEAVE_WINDOW, wxPoint(101, 10), false);
    EXPECT_TRUE(log.empty());
}

// GTK hands the release to the window that got the press: the drag ends on
// the watched window under the pointer.
TEST_F(ExtendedMouseEventsTest, AReleaseGrabbedByThePressedWindowEndsTheDragUnderThePointer)
{
    pressAndMove(a, wxPoint(10, 10), wxPoint(30, 10));
    pointAt(b, wxPoint(20, 30));
    send(a, wxEVT_LEFT_UP, wxPoint(220, 30));
    EXPECT_EQ(log, Log({"B:END", "B:end@20,30", "A:END", "A:end@220,30"}));
}

// Real X input: press on A, move over B and release there. Under GTK's grab
// every event goes to A; B still ends the drag as the window under the pointer.
TEST_F(ExtendedMouseEventsTest, RealInputDragsFromOneWindowToAnother)
{
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xdotool is not installed: the drag with real X input is not checked";
    const wxPoint from = a->ClientToScreen(wxPoint(20, 20));
    const wxPoint over = a->ClientToScreen(wxPoint(60, 30));
    const wxPoint to = b->ClientToScreen(wxPoint(30, 40));
    const std::string command = "xdotool mousemove " + std::to_string(from.x) + " " + std::to_string(from.y) +
                                " mousedown 1 mousemove " + std::to_string(over.x) + " " + std::to_string(over.y) +
                                " mousemove " + std::to_string(to.x) + " " + std::to_string(to.y) + " mouseup 1";
    int releasesOnA = 0, releasesOnB = 0;
    qvtest::CallbackScope scope;
    scope.bind(a, wxEVT_LEFT_UP, [&releasesOnA](wxMouseEvent& event) { ++releasesOnA, event.Skip(); });
    scope.bind(b, wxEVT_LEFT_UP, [&releasesOnB](wxMouseEvent& event) { ++releasesOnB, event.Skip(); });
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const bool ended = qvtest::pumpUntil(
        [this] { return std::find(log.begin(), log.end(), "A:END") != log.end(); }, 5000);
    ASSERT_TRUE(ended) << "no drag end within 5 s";
    qvtest::pumpEvents();
    EXPECT_FALSE(ExtendedMouseEvents::isDragging());
    // The grab: the release came to A although the pointer was over B.
    EXPECT_EQ(releasesOnA, 1);
    EXPECT_EQ(releasesOnB, 0);
    // Moves before the press (no button down) are not part of the drag.
    std::erase_if(log, [](const std::string& entry) { return entry.ends_with(":move"); });
    // A began and moved the drag; B was under the pointer at the release.
    ASSERT_GE(log.size(), 6u);
    EXPECT_EQ(log[0], "A:start");
    EXPECT_EQ(log[1], "A:BEGIN");
    const Log ending(log.end() - 4, log.end());
    EXPECT_EQ(ending, Log({"B:END", "B:end@30,40", "A:END", "A:end" + at(a->ScreenToClient(to))}));
    for (auto step = log.begin() + 2; step != log.end() - 4; ++step)
        EXPECT_TRUE(*step == "A:drag" || *step == "A:ON") << *step;
}

} // namespace
