// The scroll panel and its content window: bar and window in step, scroll
// units, the SCROLLED action, automatic showing, colours, the cheap layout
// that only runs when something that matters changed, the drag interval and
// the focus rule.
#include "FilterEventHarness.h"
#include "GuiTest.h"
#include "gui/QvScrollPanel.h"
#include "gui/ScrollBar.h"
#include "gui/ScrollPanelWindow.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include <functional>

#include <memory>

namespace {

// A vertical box sizer that counts how often it laid its children out.
class CountingSizer : public wxBoxSizer {
public:
    CountingSizer() : wxBoxSizer(wxVERTICAL) {}
    void RepositionChildren(const wxSize& minSize) override
    {
        // wxSizer::Layout() comes through here to place the children, so the count rises when a
        // layout was really carried out and stays put when the window's Layout() skipped its
        // sizer.
        ++layouts;
        wxBoxSizer::RepositionChildren(minSize);
    }
    int layouts = 0;
};

class Listener : public ActionListener {
public:
    SlotResult onScrolled(ScrollPanelWindowActionSlotData)
    {
        ++scrolled;
        return SlotResult::NEXT_SLOT;
    }
    int scrolled = 0;
};

class ScrollPanelTest : public ::testing::Test {
protected:
    ScrollPanelTest()
    {
        panel = new QvScrollPanel(frame.frame(), wxID_ANY, 118, wxPoint(0, 0), wxSize(300, 200));
        content = panel->getContentPanel();
        sizer = new CountingSizer;
        content->SetSizer(sizer);
    }

    // Children of fixed height in the content window.
    void addChildren(int count, int height)
    {
        // Proportion 0 keeps each child at its minimum height and wxEXPAND stretches it in width
        // only, so the content becomes count * height pixels tall.
        for (int i = 0; i < count; ++i) {
            auto* child = new wxPanel(content, wxID_ANY, wxDefaultPosition, wxSize(100, height));
            child->SetMinSize(wxSize(100, height));
            sizer->Add(child, 0, wxEXPAND);
        }
        panel->updateLayout();
        qvtest::pumpEvents();
    }

    // Windows belong to their wx parent and SetSizer() hands the sizer to the content window, so
    // the raw pointers below are borrowed and nothing here deletes them.
    qvtest::TestFrame frame{wxSize(300, 200)};
    QvScrollPanel* panel;
    ScrollPanelWindow* content;
    CountingSizer* sizer;
};

TEST_F(ScrollPanelTest, BarAndWindowScrollTogether)
{
    frame.show();
    addChildren(50, 30);
    EXPECT_TRUE(panel->getScrollBar()->IsShown());
    EXPECT_EQ(content->getContentSize().y, 1500);
    Listener listener;
    content->connect(ScrollPanelWindowAction::SCROLLED, &Listener::onScrolled, &listener);

    // Pixels become whole scroll units of 5 pixels, rounded down.
    content->setScrollPosition(12);
    EXPECT_EQ(content->GetViewStart().y, 2);
    // The bar takes the position really reached, 2 units of 5 pixels, and not the 12 asked for.
    EXPECT_EQ(panel->getScrollBar()->getPosition(), 10);
    EXPECT_EQ(listener.scrolled, 1);

    // The bar posts its position; the window follows it.
    panel->scrollTo(300, ScrollBar::SCROLL_PLAIN);
    qvtest::pumpEvents();
    EXPECT_EQ(content->GetViewStart().y, 60);
    EXPECT_EQ(listener.scrolled, 2);

    // Scrolling from code fires once as well.
    content->Scroll(0, 10);
    EXPECT_EQ(listener.scrolled, 3);
    EXPECT_EQ(panel->getScrollBar()->getPosition(), 50);
}

TEST_F(ScrollPanelTest, AutomaticShowingHidesABarWithNothingToScroll)
{
    frame.show();
    addChildren(3, 30);
    EXPECT_TRUE(panel->getScrollBar()->IsShown()) << "automatic showing is off by default";
    // Passing false switches automatic showing on. The three children need 90 pixels and fit in
    // the new height of 190, so there is nothing to scroll.
    panel->setAutoShowDisabled(false);
    panel->SetSize(wxSize(300, 190));
    qvtest::pumpEvents();
    EXPECT_FALSE(panel->getScrollBar()->IsShown());
    EXPECT_EQ(content->GetSize().x, 300) << "the content takes the full width";
    EXPECT_FALSE(content->IsScrollbarShown(wxVERTICAL));
    EXPECT_FALSE(content->IsScrollbarShown(wxHORIZONTAL));
}

TEST_F(ScrollPanelTest, BackgroundColourReachesBarAndContent)
{
    const wxColour colour(94, 94, 94);
    panel->SetBackgroundColour(colour);
    EXPECT_EQ(panel->getScrollBar()->GetBackgroundColour(), colour);
    EXPECT_EQ(content->GetBackgroundColour(), colour);
}

TEST_F(ScrollPanelTest, NoNativeScrollBarShows)
{
    frame.show();
    content->SetBackgroundColour(wxColour(255, 0, 0));
    panel->getScrollBar()->SetBackgroundColour(*wxWHITE);
    addChildren(0, 0);
    // There are no children, so the height comes from this call: 3000 pixels against a window of
    // 200 need scrolling, while nothing covers the red background.
    content->SetVirtualSize(100, 3000);
    panel->updateLayout();
    const wxBitmap shot = qvtest::captureWindow(panel);
    ASSERT_TRUE(shot.IsOk());
    const int contentWidth = content->GetSize().x;
    // The content's right edge, where GTK would put its own bar, is ours.
    for (int y = 10; y < 190; y += 20)
        EXPECT_TRUE(qvtest::colourNear(shot, wxPoint(contentWidth - 4, y), wxColour(255, 0, 0))) << y;
    EXPECT_TRUE(qvtest::colourNear(shot, wxPoint(contentWidth + 2, 150), *wxWHITE)) << "our bar's track";
}

TEST_F(ScrollPanelTest, LayoutRunsOnlyWhenSomethingMattersChanged)
{
    frame.show();
    // Only the layouts the test asks for, not those of size events.
    content->SetAutoLayout(false);
    addChildren(10, 30);
    auto* nested = new wxPanel(content, wxID_ANY, wxDefaultPosition, wxSize(50, 20));
    // Only nested is in the sizer. Hiding deep changes neither the sizer's items nor the size of
    // the content, so the window can notice it only by looking below its direct children.
    auto* deep = new wxPanel(nested, wxID_ANY, wxDefaultPosition, wxSize(10, 10));
    sizer->Add(nested);
    // The first call uses up the forced layout and the second leaves a record, so the first step
    // has something to compare with.
    content->setForcePlainLayout(true);
    content->Layout();
    content->Layout(); // records the sizes

    struct Step {
        const char* what;
        std::function<void()> change;
        bool laysOut;
    };
    // The rows share one window and run in order, each from the state the row before left behind.
    // The empty change after the width tests the aftermath of that row, so the rows cannot be
    // reordered.
    const Step steps[] = {
        {"nothing changed", [] {}, false},
        {"a deep descendant hidden", [deep] { deep->Hide(); }, true},
        {"nothing changed again", [] {}, false},
        {"a deep descendant shown", [deep] { deep->Show(); }, true},
        {"the client height alone", [this] { content->SetSize(content->GetSize() - wxSize(0, 20)); }, false},
        {"the width", [this] { content->SetSize(content->GetSize() - wxSize(20, 0)); }, true},
        {"the layout after a width change is plain", [] {}, true},
        {"then it compares again", [] {}, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        qvtest::pumpEvents();
        // Read after the change and its events, so that a layout they caused is not credited to
        // the Layout() call below.
        const int before = sizer->layouts;
        content->Layout();
        EXPECT_EQ(sizer->layouts > before, step.laysOut);
    }
}

TEST_F(ScrollPanelTest, ADragInsideMakesTheNextTwoLayoutsRun)
{
    FilterEventHarness harness;
    frame.show();
    addChildren(5, 30);
    content->Layout();
    content->Layout();
    // The event below is given no position, so the real pointer is placed inside the content
    // window first.
    qvtest::realMoveTo(content, wxPoint(20, 20));
    wxMouseEvent drag(wxEVT_MOTION);
    drag.SetLeftDown(true);
    drag.SetEventObject(content);
    GlobalEventCatcher::dispatchEvent(drag, nullptr);
    EXPECT_TRUE(content->wasDraggedInside());
    for (const bool laysOut : {true, true, false}) {
        const int before = sizer->layouts;
        content->Layout();
        EXPECT_EQ(sizer->layouts > before, laysOut);
    }
    // Without a button held, or with smart layout off, nothing is tracked.
    wxMouseEvent move(wxEVT_MOTION);
    GlobalEventCatcher::dispatchEvent(move, nullptr);
    EXPECT_FALSE(content->wasDraggedInside());
    panel->setDragTracking(false);
    GlobalEventCatcher::dispatchEvent(drag, nullptr);
    EXPECT_FALSE(content->wasDraggedInside());
}

TEST_F(ScrollPanelTest, DragIntervalFollowsTheContentHeight)
{
    struct Case {
        int height;
        int interval;
    };
    // The cases fit height / 800 rounded to the nearest whole number: 8000 gives 10, 1199 gives
    // 1.499 and so 1, 1200 gives 1.5 and so 2.
    for (const Case c : {Case{8000, 10}, Case{1199, 1}, Case{1200, 2}}) {
        SCOPED_TRACE(c.height);
        content->SetVirtualSize(100, c.height);
        // The result is dropped: the call is here for its side effect, as measuring the content
        // also brings the bar's drag interval up to date.
        content->getContentSize();
        EXPECT_EQ(panel->getScrollBar()->getDragInterval(), c.interval);
    }
}

TEST_F(ScrollPanelTest, AZeroScrollRateNeverDivides)
{
    frame.show();
    addChildren(50, 30);
    content->SetScrollRate(0, 0);
    // At 5 pixels a unit this would reach unit 8. With a rate of 0, turning pixels into units
    // would mean dividing by zero.
    content->setScrollPosition(40);
    EXPECT_EQ(content->GetViewStart().y, 0) << "without a rate the toolkit does not scroll";
}

TEST_F(ScrollPanelTest, BarAndWindowMayGoInEitherOrder)
{
    frame.show();
    // The window goes first: the bar's positions reach no dead handler.
    auto* bar = new ScrollBar(frame.frame(), 300);
    auto* window = new ScrollPanelWindow(frame.frame(), bar);
    window->SetScrollRate(0, 5);
    window->SetVirtualSize(100, 2000);
    bar->setScrollable(window, true);
    // Destroy() deletes a child window at once, so the position the bar posts below is delivered
    // when its window no longer exists.
    window->Destroy();
    qvtest::pumpEvents();
    bar->scrollTo(100, ScrollBar::SCROLL_PLAIN);
    qvtest::pumpEvents();
    bar->Destroy();

    // The bar goes first: the window scrolls on without it.
    bar = new ScrollBar(frame.frame(), 301);
    window = new ScrollPanelWindow(frame.frame(), bar);
    window->SetScrollRate(0, 5);
    window->SetVirtualSize(100, 2000);
    bar->setScrollable(window, true);
    bar->Destroy();
    qvtest::pumpEvents();
    window->setScrollPosition(50);
    // The window forgets a bar that has gone, so getScrollBar() can return null and callers have
    // to expect that.
    EXPECT_EQ(window->getScrollBar(), nullptr);
    EXPECT_FALSE(window->IsScrollbarShown(wxVERTICAL));
    window->Destroy();
}

// A panel that stands for the drop-down list lying over a scrolled list.
class ExemptPanel : public wxPanel, public FocusScrollExempt {
public:
    using wxPanel::wxPanel;
};

class FocusProbe : public ScrollPanelWindow {
public:
    using ScrollPanelWindow::ScrollPanelWindow;
    using ScrollPanelWindow::ShouldScrollToChildOnFocus;
};

TEST_F(ScrollPanelTest, FocusScrollsAHiddenChildIntoViewUnlessExempt)
{
    frame.show();
    auto* probe = new FocusProbe(frame.frame(), panel->getScrollBar(), wxID_ANY, wxPoint(0, 0), wxSize(280, 200));
    probe->SetScrollRate(0, 5);
    auto* column = new wxBoxSizer(wxVERTICAL);
    probe->SetSizer(column);
    wxWindow* far = nullptr;
    wxWindow* exemptChild = nullptr;
    for (int i = 0; i < 20; ++i) {
        // The exemption sits on the row and not on its button, so it is found only by going up
        // from the child through its parents.
        wxPanel* row = i == 15 ? new ExemptPanel(probe, wxID_ANY) : new wxPanel(probe, wxID_ANY);
        row->SetMinSize(wxSize(100, 30));
        column->Add(row, 0, wxEXPAND);
        auto* button = new wxButton(row, wxID_ANY, "x", wxPoint(0, 0), wxSize(40, 25));
        if (i == 10)
            far = button;
        if (i == 15)
            exemptChild = button;
    }
    // Sets the virtual height to 20 rows of 30 pixels, 600 in all, against a window 200 tall. Row
    // 15 then starts at 450, well out of view.
    probe->FitInside();
    probe->Layout();
    qvtest::pumpEvents();
    EXPECT_FALSE(probe->ShouldScrollToChildOnFocus(exemptChild));
    EXPECT_EQ(probe->GetViewStart().y, 0) << "nothing scrolls for a window inside the exempt one";
    // False does not mean that nothing scrolled: the method moves the view itself and leaves the
    // toolkit nothing to do. The view start becomes 134 / 5 = 26 units, or 130 pixels, which shows
    // 130..329 and so the whole row. The button alone ends at 324 and would need only 25 units.
    EXPECT_FALSE(probe->ShouldScrollToChildOnFocus(far));
    // Row 10 spans 300..329: its parent row fits, so it is made fully visible.
    EXPECT_EQ(probe->GetViewStart().y, (0 + 329 - 200 + 5) / 5);
}

} // namespace
