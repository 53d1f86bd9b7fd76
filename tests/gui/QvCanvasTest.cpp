// The canvas: its spatial index against a brute-force scan, content
// rectangle, drawing of what is visible in layer order, and the hover, press,
// release and click sequences with the actions they fire.
#include "GuiTest.h"
#include "gui/CanvasIndex.h"
#include "gui/QvCanvas.h"

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// A fixed-size element filled with its colour; it may have a second scope
// (id 5001) over its right half, a tool tip and a cursor, and counts draws.
class Box : public Painted {
public:
    Box(wxSize size, int layer = 0, wxColour colour = *wxBLUE) : Painted(1.0, 1, layer), size(size)
    {
        setBackgroundColour(colour);
        update();
    }
    wxSize calcSize(wxDC*) override { return size; }
    void draw() override
    {
        ++draws;
        fillRectangle(wxRect(getDefaultSize()), getBackgroundColour());
    }
    wxString getToolTip(const wxPoint&) const override { return toolTip; }
    wxCursor getCursor() const override { return cursor; }
    void addRightHalfScope()
    {
        createScope(BaseSize<wxRect>(size.x / 2, 0, size.x - size.x / 2, size.y), removeScopeId);
    }
    void updateHover(const wxPoint& position) override
    {
        ++hoverUpdates;
        Painted::updateHover(position);
    }

    wxString toolTip;
    wxCursor cursor;
    int draws = 0;
    int hoverUpdates = 0;

private:
    wxSize size;
};

PaintedScope place(Box& box, int x, int y)
{
    return PaintedScope(&box, wxRect(wxPoint(x, y), box.getDefaultSize()), placementScopeId);
}

// Logs every action of a canvas by a short name.
class ActionLog : public ActionListener {
public:
    explicit ActionLog(QvCanvas& canvas)
    {
        canvas.connect(QvCanvasAction::MOUSE_LEFT_CANVAS, &ActionLog::left, this);
        canvas.connect(QvCanvasAction::LEFT_CLICK, &ActionLog::click, this);
        canvas.connect(QvCanvasAction::LEFT_DOWN, &ActionLog::down, this);
        canvas.connect(QvCanvasAction::LEFT_UP, &ActionLog::up, this);
        canvas.connect(QvCanvasAction::MOUSE_MOVED_ON_CANVAS, &ActionLog::moved, this);
        canvas.connect(QvCanvasAction::MOTION_ON_PAINTED, &ActionLog::motion, this);
        canvas.connect(QvCanvasAction::PAINTED_ENTERED, &ActionLog::entered, this);
        canvas.connect(QvCanvasAction::PAINTED_LEFT, &ActionLog::paintedLeft, this);
    }
    std::string take()
    {
        std::string out;
        out.swap(log);
        return out;
    }

private:
    SlotResult add(const char* name)
    {
        log += log.empty() ? name : std::string(" ") + name;
        return SlotResult::NEXT_SLOT;
    }
    SlotResult left(QvCanvasActionSlotData) { return add("LEFT_CANVAS"); }
    SlotResult click(QvCanvasActionSlotData) { return add("CLICK"); }
    SlotResult down(QvCanvasActionSlotData) { return add("DOWN"); }
    SlotResult up(QvCanvasActionSlotData) { return add("UP"); }
    SlotResult moved(QvCanvasActionSlotData) { return add("MOVED"); }
    SlotResult motion(QvCanvasActionSlotData) { return add("MOTION"); }
    SlotResult entered(QvCanvasActionSlotData) { return add("ENTERED"); }
    SlotResult paintedLeft(QvCanvasActionSlotData) { return add("PAINTED_LEFT"); }

    std::string log;
};

class TestCanvas : public QvCanvas {
public:
    using QvCanvas::QvCanvas;
    wxPoint pointer{-1000, -1000};

protected:
    wxPoint getPointerPosition() const override { return pointer; }
};

class QvCanvasTest : public ::testing::Test {
protected:
    QvCanvasTest()
    {
        canvas = new TestCanvas(frame.frame());
        canvas->SetSize(wxSize(300, 200));
        canvas->SetBackgroundColour(*wxWHITE);
    }

    // The elements of a test die with its body: the canvas lets go of them
    // before the frame paints for the last time, as every owner must.
    void TearDown() override { canvas->setScopes({}); }

    void motion(wxPoint at, long time)
    {
        wxMouseEvent event(wxEVT_MOTION);
        event.SetEventObject(canvas);
        event.SetPosition(at);
        event.SetTimestamp(time);
        canvas->ProcessWindowEvent(event);
    }

    wxBitmap picture()
    {
        return qvtest::renderPaint(canvas->GetSize(), [this](wxDC& dc) { canvas->drawIntoDC(dc); });
    }

    qvtest::TestFrame frame{wxSize(300, 200)};
    TestCanvas* canvas;
    long time = 1;
};

// ---- The index.

std::vector<int> ids(const std::vector<PaintedScope>& scopes, const std::vector<PaintedScope>& all)
{
    std::vector<int> out;
    for (const PaintedScope& scope : scopes)
        out.push_back(int(std::find(all.begin(), all.end(), scope) - all.begin()));
    std::sort(out.begin(), out.end());
    return out;
}

TEST(CanvasIndex, QueriesMatchABruteForceScan)
{
    // A 40 x 25 grid of 20 x 15 entries 25 x 20 apart (gaps between them),
    // with every tenth entry widened so that it overlaps its neighbour.
    Box element(wxSize(1, 1), 0);
    std::vector<PaintedScope> all;
    for (int row = 0; row < 25; ++row)
        for (int column = 0; column < 40; ++column) {
            const int width = (row * 40 + column) % 10 == 0 ? 40 : 20;
            all.emplace_back(&element, wxRect(column * 25 - 100, row * 20 - 50, width, 15),
                             row * 40 + column);
        }
    ASSERT_EQ(all.size(), 1000u);
    CanvasIndex index;
    index.build(all);

    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(-150, 1050);
    std::uniform_int_distribution<int> extent(0, 90);
    for (int trial = 0; trial < 500; ++trial) {
        const wxPoint point(coordinate(random), coordinate(random) / 2);
        SCOPED_TRACE(testing::Message() << "point " << point.x << "," << point.y);
        std::vector<PaintedScope> expected;
        for (const PaintedScope& scope : all)
            if (CanvasIndex::contains(scope.getRect(), point))
                expected.push_back(scope);
        EXPECT_EQ(ids(index.queryPoint(point), all), ids(expected, all));

        const wxRect rect(point, wxSize(extent(random), extent(random)));
        expected.clear();
        for (const PaintedScope& scope : all)
            if (CanvasIndex::overlaps(scope.getRect(), rect))
                expected.push_back(scope);
        EXPECT_EQ(ids(index.queryRect(rect), all), ids(expected, all));

        std::vector<std::int64_t> distances;
        for (const PaintedScope& scope : all)
            distances.push_back(CanvasIndex::squaredDistance(scope.getRect(), point));
        std::sort(distances.begin(), distances.end());
        std::vector<PaintedScope> nearest;
        index.queryNearest(point, 3, nearest);
        ASSERT_EQ(nearest.size(), 3u);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(CanvasIndex::squaredDistance(nearest[i].getRect(), point), distances[i]) << i;
    }
    // Edges: the last pixel is inside, the one after it is not; touching
    // rectangles do not overlap.
    const wxRect first = all.front().getRect(); // (-100, -50, 40, 15)
    EXPECT_EQ(index.queryPoint(wxPoint(-100 + 39, -50 + 14)).size(), 2u) << "the widened entry and its neighbour";
    EXPECT_TRUE(index.queryPoint(wxPoint(-100, -50 + 15)).empty());
    EXPECT_TRUE(index.queryRect(wxRect(first.x - 10, first.y, 10, 15)).empty());
    EXPECT_TRUE(index.queryRect(wxRect(first.x, first.y - 5, 10, 5)).empty());
}

TEST(CanvasIndex, EmptyIndexAnswersNothing)
{
    CanvasIndex index;
    index.build({});
    std::vector<PaintedScope> out;
    index.queryNearest(wxPoint(0, 0), 1, out);
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(index.queryPoint(wxPoint(0, 0)).empty());
    EXPECT_TRUE(index.queryRect(wxRect(0, 0, 100, 100)).empty());
}

// ---- Content.

TEST_F(QvCanvasTest, ContentRectAndSizes)
{
    canvas->setScopes({});
    EXPECT_EQ(canvas->getContentRect(), wxRect(0, 0, 1, 1));
    EXPECT_EQ(canvas->getContentSize(), canvas->getViewSize());
    EXPECT_TRUE(canvas->getScopeAt(wxPoint(5, 5)).isEmpty());

    Box a(wxSize(50, 20));
    Box b(wxSize(40, 1000));
    canvas->setScopes({place(a, -30, -10), place(b, 100, 50)});
    EXPECT_EQ(canvas->getContentRect(), wxRect(-30, -10, 170, 1060));
    EXPECT_EQ(canvas->GetBestSize(), wxSize(170, 1060));
    EXPECT_EQ(canvas->getContentSize(), wxSize(300, 1060)) << "never less than the view";
}

// Boxes of 20 by 20, ten to a row, every 30 pixels.
std::vector<PaintedScope> placeGrid(std::vector<std::unique_ptr<Box>>& boxes, int count)
{
    std::vector<PaintedScope> scopes;
    for (int i = 0; i < count; ++i) {
        boxes.push_back(std::make_unique<Box>(wxSize(20, 20)));
        scopes.push_back(place(*boxes.back(), (i % 10) * 30, (i / 10) * 30));
    }
    return scopes;
}

// How often the boxes were drawn since the last call; starts them at 0.
int takeDraws(const std::vector<std::unique_ptr<Box>>& boxes)
{
    int drawn = 0;
    for (const auto& box : boxes)
        drawn += std::exchange(box->draws, 0);
    return drawn;
}

TEST_F(QvCanvasTest, DrawsOnlyTheVisibleEntriesInLayerOrder)
{
    std::vector<std::unique_ptr<Box>> boxes;
    std::vector<PaintedScope> scopes = placeGrid(boxes, 1000);
    Box low(wxSize(60, 60), 0, *wxRED);
    Box high(wxSize(40, 40), 1, *wxGREEN);
    // The higher layer comes first in the list and is still drawn on top.
    scopes.insert(scopes.begin(), place(high, 200, 100));
    scopes.push_back(place(low, 190, 90));
    canvas->setScopes(scopes);
    canvas->setScrollOffsetY(60);
    const wxBitmap shot = picture();
    // Rows 2 to 8 (y 60 ... 259) reach into the view of height 200, 10 each.
    EXPECT_EQ(takeDraws(boxes), 70);
    EXPECT_TRUE(qvtest::colourNear(shot, wxPoint(215, 55), *wxGREEN)) << "the higher layer on top";
    EXPECT_TRUE(qvtest::colourNear(shot, wxPoint(245, 85), *wxRED));
    EXPECT_TRUE(qvtest::colourNear(shot, wxPoint(25, 5), *wxWHITE)) << "background between entries";
    EXPECT_TRUE(qvtest::colourNear(shot, wxPoint(5, 5), *wxBLUE)) << "an entry shifted by the scroll offset";
}

TEST_F(QvCanvasTest, APaintOfPartOfTheWindowDrawsOnlyTheEntriesInThatPart)
{
    std::vector<std::unique_ptr<Box>> boxes;
    canvas->setScopes(placeGrid(boxes, 70));
    frame.show();
    qvtest::pumpEvents();
    struct Case {
        wxRect renewed;
        int drawn;
    };
    // Boxes stand at multiples of 30, 20 wide: the gap between them meets none.
    const Case cases[] = {{wxRect(35, 35, 10, 10), 1}, {wxRect(52, 52, 6, 6), 0}, {wxRect(40, 0, 30, 200), 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawn);
        takeDraws(boxes);
        bool painted = false;
        const auto watch = [&painted](wxPaintEvent& event) {
            painted = true;
            event.Skip();
        };
        canvas->Bind(wxEVT_PAINT, watch);
        canvas->RefreshRect(c.renewed);
        canvas->Update();
        ASSERT_TRUE(qvtest::pumpUntil([&painted] { return painted; }));
        canvas->Unbind(wxEVT_PAINT, watch);
        EXPECT_EQ(takeDraws(boxes), c.drawn);
    }
    // Drawn outside a paint of its window the canvas draws all it shows.
    picture();
    EXPECT_EQ(takeDraws(boxes), 70);
}

// ---- Hover.

TEST_F(QvCanvasTest, HoverSequences)
{
    Box a(wxSize(50, 50));
    Box b(wxSize(50, 50));
    canvas->setScopes({place(a, 0, 0), place(b, 50, 0)});
    ActionLog log(*canvas);
    struct Step {
        const char* what;
        wxPoint at;
        std::string actions;
        int hoveredCount;
    };
    const Step steps[] = {
        {"into A", {10, 10}, "MOTION ENTERED MOVED", 1},
        {"within A", {20, 10}, "MOTION MOVED", 1},
        {"from A to B: left before entered", {60, 10}, "MOTION PAINTED_LEFT ENTERED MOVED", 1},
        {"into the empty part", {200, 150}, "PAINTED_LEFT MOVED", 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        motion(step.at, ++time);
        EXPECT_EQ(log.take(), step.actions);
        EXPECT_EQ(canvas->getHoveredScopes().size(), std::size_t(step.hoveredCount));
    }
    EXPECT_EQ(canvas->getLeftScopes(), std::vector<PaintedScope>{place(b, 50, 0)});
    EXPECT_EQ(b.getHoveredId(), noHoveredScope);
    motion(wxPoint(210, 150), ++time);
    EXPECT_EQ(log.take(), "MOVED");
    EXPECT_TRUE(canvas->getLeftScopes().empty());

    // Leaving the window ends every hover.
    motion(wxPoint(10, 10), ++time);
    log.take();
    wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
    canvas->ProcessWindowEvent(leave);
    EXPECT_EQ(log.take(), "PAINTED_LEFT LEFT_CANVAS");
    EXPECT_TRUE(canvas->getHoveredScopes().empty());
    EXPECT_EQ(a.getHoveredId(), noHoveredScope);
}

TEST_F(QvCanvasTest, OnlyTrueRepeatsOfMotionAreDropped)
{
    Box a(wxSize(50, 50));
    canvas->setScopes({place(a, 0, 0)});
    ActionLog log(*canvas);
    // The first event of a new canvas with time stamp 0 counts.
    motion(wxPoint(10, 10), 0);
    EXPECT_EQ(log.take(), "MOTION ENTERED MOVED");
    // The same time stamp at another position is a real move.
    motion(wxPoint(12, 10), 0);
    EXPECT_EQ(log.take(), "MOTION MOVED");
    // The same time and position again is a repeat.
    motion(wxPoint(12, 10), 0);
    EXPECT_EQ(log.take(), "");
    motion(wxPoint(12, 10), 5);
    EXPECT_EQ(log.take(), "MOTION MOVED");
}

TEST_F(QvCanvasTest, OverlappingLayersAndDisabledEntries)
{
    Box low(wxSize(100, 100), 0);
    Box high(wxSize(50, 50), 1);
    low.toolTip = "low";
    high.toolTip = "high";
    high.cursor = wxCursor(wxCURSOR_HAND);
    canvas->setScopes({place(high, 20, 20), place(low, 0, 0)});
    ActionLog log(*canvas);

    motion(wxPoint(30, 30), ++time);
    EXPECT_EQ(low.hoverUpdates, 1);
    EXPECT_EQ(high.hoverUpdates, 1);
    EXPECT_EQ(canvas->GetToolTipText(), "high");
    EXPECT_TRUE(canvas->GetCursor().IsSameAs(high.cursor));
    log.take();
    qvtest::sendMouse(canvas, wxEVT_LEFT_DOWN, wxPoint(30, 30));
    EXPECT_EQ(canvas->getPressedScope().getPainted(), &high);

    // A disabled entry on top lets the press through to the one below, but
    // is still hovered and still gives the tool tip.
    std::vector<PaintedScope> scopes{place(high, 20, 20), place(low, 0, 0)};
    scopes[0].setEnabled(false);
    canvas->setScopes(scopes);
    motion(wxPoint(31, 30), ++time);
    EXPECT_EQ(canvas->GetToolTipText(), "high");
    qvtest::sendMouse(canvas, wxEVT_LEFT_DOWN, wxPoint(30, 30));
    EXPECT_EQ(canvas->getPressedScope().getPainted(), &low);

    // Over the lower one alone.
    motion(wxPoint(90, 90), ++time);
    EXPECT_EQ(canvas->GetToolTipText(), "low");
    EXPECT_FALSE(canvas->GetCursor().IsOk()) << "the lower element has no cursor of its own";
}

TEST_F(QvCanvasTest, ClicksNeedPressAndReleaseOnTheSameScope)
{
    Box a(wxSize(50, 50));
    Box b(wxSize(50, 50));
    a.addRightHalfScope();
    a.update();
    canvas->setScopes({place(a, 0, 0), place(b, 100, 0)});
    ActionLog log(*canvas);
    struct Case {
        const char* what;
        wxPoint down, up;
        std::string actions;
        int clickedId; // 0: no click
    };
    const Case cases[] = {
        {"same scope", {5, 5}, {10, 20}, "DOWN UP CLICK", defaultScopeId},
        {"same element, other scope", {5, 5}, {40, 5}, "DOWN UP", 0},
        {"the element's remove scope", {40, 5}, {45, 40}, "DOWN UP CLICK", removeScopeId},
        {"press on A, release on B", {5, 5}, {110, 5}, "DOWN UP", 0},
        {"press on nothing, release on A", {70, 70}, {5, 5}, "UP", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qvtest::sendMouse(canvas, wxEVT_LEFT_DOWN, c.down);
        qvtest::sendMouse(canvas, wxEVT_LEFT_UP, c.up);
        EXPECT_EQ(log.take(), c.actions);
        EXPECT_EQ(canvas->getClickedScope().isEmpty(), c.clickedId == 0);
        if (c.clickedId != 0) {
            EXPECT_EQ(canvas->getClickedScope().getId(), c.clickedId);
            EXPECT_EQ(canvas->getClickedScope().getPainted(), &a);
        }
    }
    // A press that hits nothing leaves the last release; the last press
    // outlives a release on nothing.
    qvtest::sendMouse(canvas, wxEVT_LEFT_DOWN, wxPoint(5, 5));
    qvtest::sendMouse(canvas, wxEVT_LEFT_UP, wxPoint(200, 150));
    EXPECT_FALSE(canvas->getPressedScope().isEmpty());
    EXPECT_TRUE(canvas->getReleasedScope().isEmpty());
}

TEST_F(QvCanvasTest, NewContentForgetsEveryOldScope)
{
    auto a = std::make_unique<Box>(wxSize(50, 50));
    canvas->setScopes({place(*a, 0, 0)});
    motion(wxPoint(10, 10), ++time);
    motion(wxPoint(200, 150), ++time);
    qvtest::click(canvas, wxPoint(10, 10));
    ASSERT_EQ(canvas->getLeftScopes().size(), 1u);
    ASSERT_FALSE(canvas->getClickedScope().isEmpty());
    // The caller replaces the content before deleting its elements: nothing
    // may hand the old element out afterwards.
    canvas->setScopes({});
    a.reset();
    EXPECT_TRUE(canvas->getLeftScopes().empty());
    EXPECT_TRUE(canvas->getHoveredScopes().empty());
    EXPECT_TRUE(canvas->getEnteredScopes().empty());
    EXPECT_TRUE(canvas->getPressedScope().isEmpty());
    EXPECT_TRUE(canvas->getReleasedScope().isEmpty());
    EXPECT_TRUE(canvas->getClickedScope().isEmpty());
}

TEST_F(QvCanvasTest, NearestEntryAndScrolledHitTests)
{
    Box a(wxSize(20, 20));
    Box b(wxSize(20, 20));
    canvas->setScopes({place(a, 0, 0), place(b, 100, 300)});
    EXPECT_EQ(canvas->getScopeAt(wxPoint(40, 5)).getPainted(), &a) << "a gap gives the nearest entry";
    EXPECT_EQ(canvas->getScopeAt(wxPoint(90, 250)).getPainted(), &b);

    // Scrolled down by 300, b lies under window position (105, 5).
    canvas->setScrollPosition(300);
    EXPECT_EQ(canvas->getScrollOffset(), wxPoint(0, 300));
    qvtest::sendMouse(canvas, wxEVT_LEFT_DOWN, wxPoint(105, 5));
    EXPECT_EQ(canvas->getPressedScope().getPainted(), &b);

    // Scrolling with the pointer over the canvas re-runs the hover; with the
    // pointer elsewhere it changes no hover state.
    frame.show();
    canvas->pointer = canvas->GetScreenPosition() + wxPoint(105, 5);
    canvas->setScrollOffsetY(0);
    EXPECT_TRUE(canvas->getHoveredScopes().empty());
    canvas->setScrollOffsetY(300);
    ASSERT_EQ(canvas->getHoveredScopes().size(), 1u);
    canvas->pointer = wxPoint(-500, -500);
    canvas->setScrollOffsetY(0);
    EXPECT_EQ(canvas->getHoveredScopes().size(), 1u);
}

TEST_F(QvCanvasTest, ACanvasWithoutMouseHandlingOnlyDraws)
{
    auto* quiet = new QvCanvas(frame.frame(), wxID_ANY, wxTAB_TRAVERSAL, wxEmptyString, false);
    quiet->SetSize(wxSize(100, 100));
    Box a(wxSize(50, 50));
    quiet->setScopes({place(a, 0, 0)});
    ActionLog log(*quiet);
    qvtest::sendMouse(quiet, wxEVT_MOTION, wxPoint(10, 10));
    qvtest::click(quiet, wxPoint(10, 10));
    EXPECT_EQ(log.take(), "");
    EXPECT_TRUE(quiet->getPressedScope().isEmpty());
    quiet->setScopes({});
}

} // namespace
