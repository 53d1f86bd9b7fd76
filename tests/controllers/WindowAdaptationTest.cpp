// The breakpoint and element style controllers driven by a stand-in main
// window: breakpoints and styles per width and scale, what is sent when, the
// order in which elements hear of a new style, and SPACE_SAVING_MODE.
#include "base/Constants.h"
#include "CallbackScope.h"
#include "base/PreferenceManager.h"
#include "TestMainFrame.h"
#include "controllers/ElementStyleAwarenessController.h"
#include "controllers/MainFrameBreakpointController.h"
#include "gui/ElementStyleAwareness.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/panel.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Writes each notice into a log shared by several recorders, so one list shows both who was told
// and in which order. An entry reads "element 2>0 cause 1": name, previous style, new style,
// cause.
class StyleRecorder : public ElementStyleAwareness {
public:
    StyleRecorder(std::string name, Log& log, bool priority = false) : name(std::move(name)), log(log)
    {
        // Registration happens in the constructor, so the order in which a test declares its
        // recorders is their order of registration.
        registerElement(priority);
    }
    // Runs after the entry is logged, while the change is still going round, which lets a test
    // create or destroy elements in the middle of a delivery.
    std::function<void()> onChange;

protected:
    void onElementStyleChanged(const ElementStyleChange& change) override
    {
        log.push_back(name + " " + std::to_string(getPreviousElementStyle()) + ">" +
                      std::to_string(change.getStyle()) + " cause " + std::to_string(change.getCause()));
        if (onChange)
            onChange();
    }

private:
    std::string name;
    Log& log;
};

// Keeps each change and, beside it, what the object's own getters returned during the call. The
// two can differ, and after the call the getters no longer show it.
class BreakpointRecorder : public BreakpointAwareness {
public:
    void onBreakpointChanged(const BreakpointChange& change) override
    {
        changes.push_back(change);
        duringCall.emplace_back(getBreakpoint(), getValue());
    }
    std::vector<BreakpointChange> changes;
    std::vector<std::pair<int, double>> duringCall;
};

// An element that is also a real window, so its parent has something to lay out when the style
// changes.
class StyledPanel : public wxPanel, public ElementStyleAwareness {
public:
    explicit StyledPanel(wxWindow* parent) : wxPanel(parent) { registerElement(); }

protected:
    void onElementStyleChanged(const ElementStyleChange&) override {}
};

// Listens to the space saving option alone, from construction to destruction, and keeps the kinds
// of change in order of arrival.
class PreferenceRecorder : public PreferenceObserver {
public:
    PreferenceRecorder() { PreferenceManager::preferences().addObserver(this, SPACE_SAVING_MODE); }
    ~PreferenceRecorder() override { PreferenceManager::preferences().removeObserverAllKeys(this); }
    void preferenceChanged(const wxString&, PreferenceChange kind) override { kinds.push_back(kind); }
    std::vector<PreferenceChange> kinds;
};

struct ToolBarRecorder : AdaptiveToolBar {
    void updateIconWidth() override { ++updates; }
    int updates = 0;
};

// The controllers are single instances that outlive a test, so whatever a test sets on them has to
// be replaced or undone by the fixture.
MainFrameBreakpointController& breakpoints()
{
    return MainFrameBreakpointController::getInstance();
}

ElementStyleAwarenessController& styles()
{
    return ElementStyleAwarenessController::getInstance();
}

void setSpaceSaving(bool on)
{
    PreferenceManager::preferences().setBool(SPACE_SAVING_MODE, on);
}

// Each test starts with a fresh main window 1920 x 1080 at scale 1 (style 2).
class WindowAdaptation : public ::testing::Test {
protected:
    // The option is switched off before the new window is attached, and both controllers know the
    // window before it is resized, so the resize to 1920 reaches them and leaves breakpoint 1800
    // and style 2.
    void SetUp() override
    {
        setSpaceSaving(false);
        breakpoints().setMainFrame(frame);
        styles().setMainFrame(frame);
        styles().setToolBar(&toolBar);
        frame->resizeTo(1920, 1080);
    }
    // The tool bar is a member of the fixture and must be detached before it goes. A test that has
    // deleted the window itself sets the pointer to null, which makes this delete do nothing.
    void TearDown() override
    {
        styles().setToolBar(nullptr);
        delete frame;
        setSpaceSaving(false);
    }

    TestMainFrame* frame = new TestMainFrame;
    ToolBarRecorder toolBar;
    BreakpointRecorder recorder;
    Log log;
};

// The breakpoint is the highest band start not above the width. The style compares that
// breakpoint, not the width, with 1200 and 1500 times the scale: 1799 px at scale 1 has breakpoint
// 1500, which is above 1200 but not above 1500, so the style is 1, although the width itself
// exceeds both.
TEST_F(WindowAdaptation, BreakpointsAndStylesPerWidthAndScale)
{
    // The value is a nominal width belonging to the band: the bands starting at 0, 960 and 1200
    // share 1280, the one at 1500 has 1680. Widths past the last band stay in it, and a negative
    // width counts as band 0.
    struct Case {
        int width;
        double scale;
        int breakpoint;
        double value;
        int style;
    } const cases[] = {
        {1100, 1.0, 960, 1280, 0},
        {1250, 1.0, 1200, 1280, 0}, // 1200 is not above 1200
        {1500, 1.0, 1500, 1680, 1},
        {1799, 1.0, 1500, 1680, 1},
        {1800, 1.0, 1800, 1920, 2},
        {1500, 1.25, 1500, 1680, 0}, // thresholds 1500 and 1875
        {1800, 1.25, 1800, 1920, 1},
        {2100, 1.25, 2100, 2240, 2},
        {2100, 1.5, 2100, 2240, 1}, // thresholds 1800 and 2250
        {2400, 1.5, 2400, 2560, 2},
        {959, 1.0, 0, 1280, 0},
        {5000, 1.0, 4200, 5120, 2},
        {7300, 1.0, 7200, 7680, 2},
        {8000, 1.0, 7200, 7680, 2},
        {-5, 1.0, 0, 1280, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " px at " << c.scale);
        // The size is set directly, without a resize, so that the change checked below is the one
        // sent for the resolution.
        frame->outerSize = wxSize(c.width, 900);
        frame->changeResolution(c.scale); // forced: always delivered
        // An assertion that stops the test, because the next line takes the last element and the
        // list must not be empty.
        ASSERT_FALSE(recorder.changes.empty());
        const BreakpointChange& change = recorder.changes.back();
        EXPECT_TRUE(change.isForced());
        // A forced change reports both directions as changed even where nothing moved: 1500 and
        // 1799 px follow each other in the table with the same breakpoint and scale.
        EXPECT_TRUE(change.isChanged());
        EXPECT_TRUE(change.isHeightChanged());
        EXPECT_EQ(change.getBreakpoint(), c.breakpoint);
        EXPECT_EQ(change.getValue(), c.value);
        EXPECT_EQ(change.getHeightBreakpoint(), 0);
        EXPECT_EQ(change.getHeightValue(), 1080);
        EXPECT_EQ(recorder.getBreakpoint(), c.breakpoint);
        EXPECT_EQ(styles().getElementStyle(), c.style);
    }
}

TEST_F(WindowAdaptation, OnlyACrossedBreakpointIsSent)
{
    const StyleRecorder element("element", log);
    // Starts in the band from 1200 to 1499 with style 0. The notices this resize causes are
    // cleared, so the lists below hold just what follows.
    frame->resizeTo(1400, 1080);
    recorder.changes.clear();
    recorder.duringCall.clear();
    log.clear();

    frame->resizeTo(1499, 1080);
    EXPECT_TRUE(recorder.changes.empty()) << "within one band";
    EXPECT_TRUE(log.empty());

    // One pixel more than before and the band changes: breakpoint 1500 is above 1200, so the style
    // goes from 0 to 1.
    frame->resizeTo(1500, 1080);
    ASSERT_EQ(recorder.changes.size(), 1u);
    EXPECT_TRUE(recorder.changes[0].isChanged());
    EXPECT_FALSE(recorder.changes[0].isHeightChanged());
    EXPECT_FALSE(recorder.changes[0].isForced());
    EXPECT_EQ(recorder.changes[0].getValue(), 1680);
    // During the call the object holds the new value and still the old breakpoint.
    EXPECT_EQ(recorder.duringCall[0], (std::pair<int, double>(1200, 1680)));
    EXPECT_EQ(log, Log{"element 0>1 cause 0"});

    // The height alone: sent, but the style controller ignores it.
    frame->resizeTo(1500, 1440);
    ASSERT_EQ(recorder.changes.size(), 2u);
    EXPECT_FALSE(recorder.changes[1].isChanged());
    EXPECT_TRUE(recorder.changes[1].isHeightChanged());
    EXPECT_EQ(recorder.changes[1].getHeightValue(), 1440);
    EXPECT_EQ(log.size(), 1u);

    // A new resolution resends the unchanged style to every element.
    frame->changeResolution(1.0);
    EXPECT_EQ(log.back(), "element 1>1 cause 0");
}

// One change is sent while elements leave and join, to pin down who is told, in which order, and
// which style the others hold meanwhile.
TEST_F(WindowAdaptation, PriorityElementsFirstThenEachGroupInRegistrationOrder)
{
    StyleRecorder fonts("fonts", log, true);
    StyleRecorder older("older", log);
    StyleRecorder newer("newer", log);
    older.registerElement(); // twice: still once in the list
    // Destroyed before the change is sent, so its name must not appear in the log at all.
    auto doomed = std::make_unique<StyleRecorder>("doomed", log);
    std::unique_ptr<StyleRecorder> goneMidway;
    auto destroyer = std::make_unique<StyleRecorder>("destroyer", log);
    // Registered after the destroyer, so its turn comes once it is gone.
    goneMidway = std::make_unique<StyleRecorder>("gone midway", log);
    std::unique_ptr<StyleRecorder> joinedMidway;
    // During its own notice this element destroys one whose turn is still to come and creates a
    // new one. Delivery has to survive its list shrinking and growing under way.
    destroyer->onChange = [&] {
        goneMidway.reset();
        joinedMidway = std::make_unique<StyleRecorder>("joined midway", log);
    };
    // Registered last of all but with priority, so it is told second, after the other priority
    // element and before the ordinary ones.
    StyleRecorder latePriority("late priority", log, true);
    doomed.reset();
    // As a list measures its rows by a label registered after it.
    int styleOfNewer = -1;
    older.onChange = [&] { styleOfNewer = newer.getElementStyle(); };

    frame->resizeTo(1100, 1080);
    EXPECT_EQ(log, (Log{"fonts 2>0 cause 0", "late priority 2>0 cause 0", "older 2>0 cause 0", "newer 2>0 cause 0",
                        "destroyer 2>0 cause 0"}))
        << "a destroyed element and one destroyed while the change goes round are not told";
    EXPECT_EQ(styleOfNewer, 0) << "an element not told yet already holds the new style";
    ASSERT_TRUE(joinedMidway);
    EXPECT_EQ(joinedMidway->getElementStyle(), 0) << "one joining while the change goes round starts in it";
    // Removed so that the second round is not joined by an element the expected list does not
    // name.
    joinedMidway.reset();
    older.onChange = nullptr;

    log.clear();
    // Without this the destroyer would create another element during the second round.
    destroyer->onChange = nullptr;
    newer.unregisterElement();
    frame->resizeTo(1800, 1080);
    EXPECT_EQ(log, (Log{"fonts 0>2 cause 0", "late priority 0>2 cause 0", "older 0>2 cause 0", "destroyer 0>2 cause 0"}));
}

// Switching the option is compared with resizing: cause 1 marks a style change that came from the
// option, cause 0 one that came from the window.
TEST_F(WindowAdaptation, SpaceSavingModeCompactsAndLaysEachParentOutOnce)
{
    const StyleRecorder element("element", log);
    PreferenceRecorder observer;
    auto* left = new wxPanel(frame);
    auto* right = new wxPanel(frame);
    // Two styled children share the left parent and one sits in the right, so a layout per child
    // instead of per parent would count two on the left. The parents delete these panels.
    new StyledPanel(left);
    new StyledPanel(left);
    new StyledPanel(right);
    int leftSizes = 0;
    int rightSizes = 0;
    qvtest::CallbackScope scope;
    scope.bind(left, wxEVT_SIZE, [&leftSizes](wxSizeEvent&) { ++leftSizes; });
    scope.bind(right, wxEVT_SIZE, [&rightSizes](wxSizeEvent&) { ++rightSizes; });
    // Delivers what creating the panels may have left pending, so the counters start at zero with
    // nothing outstanding.
    wxTheApp->ProcessPendingEvents();
    leftSizes = rightSizes = 0;

    setSpaceSaving(true);
    EXPECT_EQ(log, Log{"element 2>0 cause 1"});
    EXPECT_EQ(observer.kinds, (std::vector{PreferenceChange::Available, PreferenceChange::Set}))
        << "at this width the option matters";
    // The layout of the parents is checked after pending events have run, while the log and the
    // preference notices are already complete before that.
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(leftSizes, 1);
    EXPECT_EQ(rightSizes, 1);
    EXPECT_EQ(frame->relayouts, 1);
    EXPECT_EQ(toolBar.updates, 1);

    // Narrower, the option has no effect; the style stays 0 and nobody is told.
    log.clear();
    observer.kinds.clear();
    // At this width the style would be 0 even without the option, so observers hear that it has
    // become unavailable and elements hear nothing.
    frame->resizeTo(1100, 1080);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(observer.kinds, std::vector{PreferenceChange::Unavailable});

    frame->resizeTo(1920, 1080);
    EXPECT_TRUE(log.empty()) << "the option holds the style at 0 at every width";
    setSpaceSaving(false);
    EXPECT_EQ(log, Log{"element 0>2 cause 1"});
    wxTheApp->ProcessPendingEvents();
    // One layout for switching on and one for switching off. The two resizes in between left the
    // style alone and added none.
    EXPECT_EQ(leftSizes, 2);
}

TEST_F(WindowAdaptation, AGoneMainWindowOrToolBarIsLeftAlone)
{
    // Window and tool bar in one object, so it can be destroyed as a window while the controller
    // still refers to it. The counter lives outside because it is read after the object is gone.
    struct ToolBarWindow : wxPanel, AdaptiveToolBar {
        ToolBarWindow(wxWindow* parent, int& updates) : wxPanel(parent), updates(updates) {}
        void updateIconWidth() override { ++updates; }
        int& updates;
    };
    int updates = 0;
    auto* bar = new ToolBarWindow(frame, updates);
    styles().setToolBar(bar);
    // A child window is deleted at once by Destroy, so the option is switched below with the
    // registered tool bar already gone.
    bar->Destroy();
    setSpaceSaving(true);
    EXPECT_EQ(frame->relayouts, 1);
    EXPECT_EQ(updates, 0);

    // Without its main window the controllers still keep the style.
    const StyleRecorder element("element", log);
    delete frame;
    // Set to null because TearDown deletes the pointer again.
    frame = nullptr;
    breakpoints().update(true);
    // With no window left to measure, the style still returns to 2, the one that belonged to the
    // last width of 1920.
    setSpaceSaving(false);
    EXPECT_EQ(log, Log{"element 0>2 cause 1"});
}

} // namespace
