// The windowless resize grip: the drag arithmetic, the grip area, dragging
// through the global mouse events, initial sizes and destroyed side windows.
#include "GuiTest.h"
#include "gui/CursorManager.h"
#include "gui/ElementStyleAwareness.h"
#include "gui/GlobalEventCatcher.h"
#include "gui/QvInvisibleSplitter.h"

#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>

namespace {

TEST(SplitSizes, DragTable)
{
    struct Case {
        const char* what;
        int distance;
        std::vector<int> firstStart;
        std::vector<int> secondStart;
        SplitLimits limits;
        std::vector<int> first;
        std::vector<int> second;
    };
    const SplitLimits plain{100, false, 150, false};
    const SplitLimits firstCollapsible{100, true, 150, false};
    const SplitLimits secondCollapsible{100, false, 150, true};
    const Case cases[] = {
        {"toward the first side, stopped at its minimum", 250, {300}, {200}, plain, {100}, {400}},
        {"toward the second side, stopped at its minimum", -100, {300}, {200}, plain, {350}, {150}},
        {"within the limits", 40, {300}, {200}, plain, {260}, {240}},
        {"first side collapses", 250, {300}, {200}, firstCollapsible, {0}, {500}},
        {"collapsed first side reopens at its minimum", -2, {0}, {500}, firstCollapsible, {100}, {400}},
        {"second side collapses", -100, {300}, {200}, secondCollapsible, {400}, {0}},
        {"two windows on a side follow the first", 40, {300, 300}, {200, 200}, plain, {260, 260}, {240, 240}},
    };
    for (const Case& c : cases) {
        const int total = c.firstStart.front() + c.secondStart.front();
        const SplitSizes sizes = computeSplitSizes(c.distance, c.firstStart, c.secondStart, total, c.limits, true);
        EXPECT_EQ(sizes.first, c.first) << c.what;
        EXPECT_EQ(sizes.second, c.second) << c.what;
    }
}

void switchStyle(int style)
{
    ElementStyleRegistry::getInstance().distribute(ElementStyleChange(style, ElementStyleChange::WIDTH_BREAKPOINT));
}

class SplitterTest : public ::testing::Test {
protected:
    SplitterTest()
    {
        switchStyle(2);
        left = new wxPanel(frame.frame(), wxID_ANY, wxDefaultPosition, wxSize(300, 200));
        right = new wxPanel(frame.frame(), wxID_ANY, wxDefaultPosition, wxSize(200, 200));
        sizer = new wxBoxSizer(wxHORIZONTAL);
        sizer->Add(left, 0, wxEXPAND);
        sizer->Add(right, 0, wxEXPAND);
        frame->SetSizer(sizer);
        left->SetMinSize(wxSize(300, 200));
        right->SetMinSize(wxSize(200, 200));
        frame.show();
        frame->Layout();
        splitter = std::make_unique<QvInvisibleSplitter>(wxVERTICAL);
        splitter->addFirstWindow(left);
        splitter->addSecondWindow(right);
        splitter->addLayoutSizer(sizer);
        splitter->setFirstMinimum(BaseSize<int>(100), false);
        splitter->setSecondMinimum(BaseSize<int>(150), false);
        splitter->setFirstGrip(BaseSize<int>(5));
    }
    ~SplitterTest() override
    {
        splitter.reset();
        switchStyle(2);
    }

    // A mouse event from `window` at client point `at`; true when it went on.
    static bool send(wxWindow* window, wxEventType type, wxPoint at, bool leftDown)
    {
        wxMouseEvent event(type);
        event.SetEventObject(window);
        event.SetPosition(at);
        event.SetLeftDown(leftDown);
        return GlobalEventCatcher::dispatchEvent(event, nullptr);
    }
    bool moveTo(int x, bool leftDown = false) { return send(left, wxEVT_MOTION, {x, 50}, leftDown); }

    qvtest::TestFrame frame{wxSize(500, 200)};
    wxPanel* left;
    wxPanel* right;
    wxBoxSizer* sizer;
    std::unique_ptr<QvInvisibleSplitter> splitter;
};

TEST_F(SplitterTest, GripAreaReachesIntoBothSides)
{
    ASSERT_EQ(left->GetSize().x, 300);
    // The far edge of the left window is at client x 300: grip 5 reaches 294.
    EXPECT_TRUE(moveTo(294));
    EXPECT_TRUE(splitter->isOverGripNow());
    EXPECT_TRUE(moveTo(293));
    EXPECT_FALSE(splitter->isOverGripNow());
    EXPECT_TRUE(send(left, wxEVT_LEFT_DOWN, {293, 50}, true));
    EXPECT_FALSE(splitter->isDragging());
    // Into the second side by its grip of 10.
    EXPECT_TRUE(send(right, wxEVT_MOTION, {10, 50}, false));
    EXPECT_TRUE(splitter->isOverGripNow());
    EXPECT_TRUE(send(right, wxEVT_MOTION, {11, 50}, false));
    EXPECT_FALSE(splitter->isOverGripNow());

    // A window above the boundary (a dialog) hides the grip.
    auto* dialog = new wxFrame(nullptr, wxID_ANY, "dialog", left->ClientToScreen({250, 0}), wxSize(120, 150));
    dialog->Show();
    qvtest::pumpEvents();
    moveTo(298);
    EXPECT_FALSE(splitter->isOverGripNow());
    dialog->Destroy();
    qvtest::pumpEvents();
    moveTo(298);
    EXPECT_TRUE(splitter->isOverGripNow());
}

TEST_F(SplitterTest, DragResizesInStepsOfTwoAndEnds)
{
    CursorManager& cursors = CursorManager::getInstance();
    // Over the grip the cursor is set but not held, so others may change it.
    moveTo(298);
    EXPECT_FALSE(cursors.hasOwner());
    EXPECT_FALSE(send(left, wxEVT_LEFT_DOWN, {298, 50}, true));
    EXPECT_TRUE(splitter->isDragging());
    EXPECT_TRUE(cursors.hasOwner());
    // Entering other windows is held back during the drag.
    EXPECT_FALSE(send(right, wxEVT_ENTER_WINDOW, {0, 0}, true));

    // Odd distance: consumed, nothing moves.
    EXPECT_FALSE(moveTo(259, true));
    EXPECT_EQ(left->GetSize().x, 300);
    EXPECT_FALSE(moveTo(258, true));
    EXPECT_EQ(left->GetSize().x, 260);
    EXPECT_EQ(right->GetSize().x, 240);
    EXPECT_EQ(left->GetMinSize().x, 260);
    EXPECT_TRUE(splitter->isResizedByUser());
    // Far toward the first side: stopped at its minimum.
    EXPECT_FALSE(moveTo(48, true));
    EXPECT_EQ(left->GetSize().x, 100);
    EXPECT_EQ(right->GetSize().x, 400);
    EXPECT_FALSE(send(left, wxEVT_LEFT_UP, {48, 50}, false));
    EXPECT_FALSE(splitter->isDragging());
    EXPECT_FALSE(cursors.hasOwner());
    EXPECT_TRUE(send(right, wxEVT_ENTER_WINDOW, {0, 0}, false));

    // A release outside the program: the next motion finds the button up,
    // ends the drag and goes on.
    moveTo(98);
    ASSERT_TRUE(splitter->isOverGripNow());
    send(left, wxEVT_LEFT_DOWN, {98, 50}, true);
    ASSERT_TRUE(splitter->isDragging());
    EXPECT_TRUE(moveTo(150, false));
    EXPECT_FALSE(splitter->isDragging());
    EXPECT_EQ(left->GetSize().x, 100);
}

TEST_F(SplitterTest, InitialSizeOnlyUntilTheUserDrags)
{
    splitter->setSecondInitialSize(BaseSize<int>(180).setStyle0(120));
    switchStyle(0);
    EXPECT_EQ(right->GetSize().x, 150); // never below the second minimum
    switchStyle(1);
    EXPECT_EQ(right->GetSize().x, 180);
    EXPECT_EQ(right->GetMinSize().x, 180);

    frame->Layout();
    const int boundary = left->GetSize().x;
    moveTo(boundary - 2);
    send(left, wxEVT_LEFT_DOWN, {boundary - 2, 50}, true);
    moveTo(boundary - 42, true);
    send(left, wxEVT_LEFT_UP, {boundary - 42, 50}, false);
    const int dragged = right->GetSize().x;
    EXPECT_EQ(dragged, 180 + 40);
    switchStyle(0);
    EXPECT_EQ(right->GetSize().x, dragged);
}

TEST_F(SplitterTest, InactiveSplitterStaysOutOfTheWay)
{
    splitter->setActive(false);
    const int before = GlobalEventCatcher::countCatchers();
    EXPECT_TRUE(moveTo(298));
    EXPECT_TRUE(send(left, wxEVT_LEFT_DOWN, {298, 50}, true));
    EXPECT_FALSE(splitter->isDragging());
    splitter->setActive(true);
    EXPECT_EQ(GlobalEventCatcher::countCatchers(), before + 5);
    // Deactivating in the middle of a drag ends it.
    moveTo(298);
    send(left, wxEVT_LEFT_DOWN, {298, 50}, true);
    ASSERT_TRUE(splitter->isDragging());
    splitter->setActive(false);
    EXPECT_FALSE(splitter->isDragging());
    EXPECT_EQ(GlobalEventCatcher::countCatchers(), before);

    // An inert orientation never takes an event.
    QvInvisibleSplitter inert(0);
    inert.addFirstWindow(left);
    inert.addSecondWindow(right);
    EXPECT_TRUE(moveTo(298));
    EXPECT_FALSE(inert.isOverGripNow());
}

TEST_F(SplitterTest, DestroyedSideWindowIsDroppedNotTouched)
{
    moveTo(298);
    send(left, wxEVT_LEFT_DOWN, {298, 50}, true);
    ASSERT_TRUE(splitter->isDragging());
    // The second side goes away in the middle of the drag.
    sizer->Detach(right);
    right->Destroy();
    qvtest::pumpEvents();
    EXPECT_FALSE(send(left, wxEVT_MOTION, {258, 50}, true));
    EXPECT_EQ(left->GetSize().x, 300);
    EXPECT_FALSE(send(left, wxEVT_LEFT_UP, {258, 50}, false));
    EXPECT_TRUE(moveTo(298));
    EXPECT_FALSE(splitter->isOverGripNow());
    switchStyle(0); // a rescale walks the sides too
}

} // namespace
