// What follows the chosen view: the text list's mode, the tool bars, the
// search status line, and the code and group managers' selection bits.
#include "views/ManagerViewSelectorControllers.h"
#include "PlaceholderViewArea.h"
#include "views/ViewPanelArea.h"
#include "views/ViewSelector.h"
#include "views/ViewSelectorControllers.h"
#include "views/TabSelectorControllers.h"
#include "views/ViewArea.h"

#include "GuiTest.h"
#include "base/PreferenceManager.h"
#include "controllers/CodeManagerEditorController.h"
#include "filters/SearchFilter.h"
#include "gui/StatusCtrl.h"
#include "EnglishTexts.h"
#include "managers/CodeManager.h"
#include "managers/GroupManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Drives the real selector and its controllers and reads the results from recording fakes, the
// managers' bits or the status line. The fixture builds the panel area and the selector, each test
// wires its controllers to them, and start() then hands over the view lists, which makes the first
// choice. From there selectView() carries a view id out through the controllers. Action
// notifications run the other way, from a list or a manager to the selector's current view.
class FakeTextList : public ViewTextList, public TextManagerActionObserveable {
public:
    void setMultipleSelectionMode() override { mode = "multiple"; }
    void setSingleSelectionMode() override { mode = "single"; }
    bool hasSelectedTexts() const override { return selected; }
    // The fake is its own source of actions, so list.notify() in a test reaches whatever the
    // controller registered here.
    TextManagerActionObserveable& getTextListActions() override { return *this; }
    std::string mode = "initial";
    bool selected = false;
};

class FakeToolBar : public ViewToolBar {
public:
    void setViewId(int id) override { viewId = id; }
    void setXhtmlExportEnabled(bool enabled) override { xhtml = enabled; }
    // No view has the id -1, so a bar that was never told a view can't match an expected one.
    int viewId = -1;
    bool xhtml = false;
};

// The selective view's tabs, as the code manager's controller reaches them.
class TabbedView : public PlaceholderViewArea, public ViewTabSelecting {
public:
    TabbedView(wxWindow* parent, int id) : PlaceholderViewArea(parent, id, "EDITOR_MODE_LABEL_02") {}
    void selectTab(int id) override { tab = id; }
    int tab = 0;
};

// In this order: the table, search, selective, summary, text and group view.
const int allViews[] = {269, 273, 275, 281, 283, 285};

class ViewControllersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qvtest::useEnglishTexts();
        std::vector<ViewFactory> factories;
        // The factories run after this loop has ended, so each keeps its own copy of the id.
        for (int id : allViews)
            factories.push_back([id](wxWindow* parent) -> ViewArea* {
                // The selective view must be able to select tabs, and the manager test casts it
                // back to TabbedView.
                if (id == 275)
                    return new TabbedView(parent, id);
                return new PlaceholderViewArea(parent, id, "EDITOR_MODE_LABEL_01");
            });
        panelArea = ViewPanelArea::create(frame.frame(), factories);
        selector = new ViewSelector(frame.frame());
    }
    void start()
    {
        ViewSelectorData lists;
        // 283 comes first and so is the view chosen when the lists arrive; the tests count on
        // starting there.
        for (int id : {283, 275, 285, 281, 269})
            lists.leftViews.push_back(panelArea->getViewArea(id));
        lists.rightViews.push_back(panelArea->getViewArea(273));
        selector->setData(lists);
    }

    // The controllers are locals of the tests, so they are gone before this frame and the selector
    // in it.
    qvtest::TestFrame frame;
    ViewPanelArea* panelArea = nullptr;
    ViewSelector* selector = nullptr;
};

TEST_F(ViewControllersTest, TextListModeAndToolBarsFollowTheView)
{
    FakeTextList list;
    FakeToolBar horizontal, vertical;
    TextManagerViewSelectorController modes;
    ViewSelectorToolBarController ids;
    ViewSelectorToolBarTextManagerController xhtml;
    modes.setViewSelector(selector);
    modes.setTextManager(&list);
    for (FakeToolBar* bar : {&horizontal, &vertical}) {
        ids.addToolBar(bar);
        xhtml.addToolBar(bar);
    }
    ids.setViewSelector(selector);
    xhtml.setViewSelector(selector);
    xhtml.setTextManager(&list);
    start();

    struct Case {
        int view;
        bool textsSelected;
        const char* mode;
        bool xhtml;
    };
    // The mode depends on the view alone: single for 283 and 281, multiple elsewhere. The export
    // entry needs both the text view and a selected text, which is why 283 appears once with a
    // text and once without. Neighbouring rows name different views, because selecting the current
    // view again announces nothing.
    const Case cases[] = {
        {269, true, "multiple", false}, {283, true, "single", true},  {273, true, "multiple", false},
        {285, true, "multiple", false}, {281, true, "single", false}, {275, false, "multiple", false},
        {283, false, "single", false},
    };
    for (const Case& c : cases) {
        list.selected = c.textsSelected;
        // Sent while the previous row's view is still chosen; the switch that follows must give
        // this row's result all the same.
        list.notify(TextManagerAction::SELECT_TEXT);
        selector->selectView(c.view);
        EXPECT_EQ(list.mode, c.mode) << c.view;
        for (FakeToolBar* bar : {&horizontal, &vertical}) {
            EXPECT_EQ(bar->viewId, c.view);
            EXPECT_EQ(bar->xhtml, c.xhtml) << c.view;
        }
    }
    // A text selected in the text view turns the entry on; one opened
    // elsewhere brings the text view.
    list.selected = true;
    list.notify(TextManagerAction::SELECT_TEXT);
    EXPECT_TRUE(horizontal.xhtml);
    // Leaves the text view first, otherwise OPEN_TEXT would find it already chosen and the check
    // would prove nothing.
    selector->selectView(281);
    list.notify(TextManagerAction::OPEN_TEXT);
    EXPECT_EQ(selector->getCurrentViewId(), 283);
}

TEST_F(ViewControllersTest, ManagerBitsFollowTheViewAndOpenTheirViews)
{
    auto* codes = new CodeManager(frame.frame());
    GroupManager* groups = GroupManager::create(frame.frame());
    CodeManagerViewSelectorController codeModes;
    GroupManagerViewSelectorController groupModes;
    codeModes.setViewSelector(selector);
    codeModes.setCodeManager(codes);
    groupModes.setViewSelector(selector);
    groupModes.setGroupManager(groups);
    // Starts at 0x3A. The bits 0x10 and 0x20 belong to no view and must come through each switch,
    // so view 269 ends at 0xC | 0x30 = 0x3C.
    codes->setState(0x1A | 0x20);
    start();

    // Code bits 0x2/0x4/0x8 and group bits 0x2/0x4 per view; 0x10 and 0x20 stay.
    struct Case {
        int view;
        int codeBits;
        int groupBits;
    };
    const Case cases[] = {{269, 0xC, 0x4}, {273, 0xC, 0x4}, {275, 0xC, 0x4},
                          {281, 0xA, 0x2}, {283, 0x2, 0x0}, {285, 0x2, 0x2}};
    for (const Case& c : cases) {
        // Goes through another view first, so that the next line is a real switch. It also changes
        // the bits in between: 269, 273 and 275 expect the same values, and without 283 between
        // them leftovers from the row before would pass.
        selector->selectView(c.view == 283 ? 281 : 283);
        selector->selectView(c.view);
        EXPECT_EQ(codes->getState(), c.codeBits | 0x30) << c.view;
        EXPECT_EQ(groups->hasFlags(0x2), (c.groupBits & 0x2) != 0) << c.view;
        EXPECT_EQ(groups->hasFlags(0x4), (c.groupBits & 0x4) != 0) << c.view;
    }

    // OPEN_CODE brings the selective view on its selection A; there it
    // changes nothing.
    auto* selective = dynamic_cast<TabbedView*>(panelArea->getViewArea(275));
    selector->selectView(283);
    codes->CodeManagerActionObserveable::notify(CodeManagerAction::OPEN_CODE);
    EXPECT_EQ(selector->getCurrentViewId(), 275);
    EXPECT_EQ(selective->tab, CodeManagerViewSelectorController::selectionATabId);
    // Written past selectTab(), as if another tab had been chosen since; a second selectTab() call
    // would overwrite it.
    selective->tab = 279;
    codes->CodeManagerActionObserveable::notify(CodeManagerAction::OPEN_CODE);
    EXPECT_EQ(selective->tab, 279);

    // Comes from the selective view, whose group bits are 0x4 alone, so both bits have to change
    // on the way to the group view.
    groups->GroupManagerActionObserveable::notify(GroupManagerAction::OPEN_GROUP);
    EXPECT_EQ(selector->getCurrentViewId(), 285);
    EXPECT_TRUE(groups->hasFlags(0x2));
    EXPECT_FALSE(groups->hasFlags(0x4));
}

// The status line tells the last search's outcome in the search view only,
// and a reset empties it of that outcome.
TEST_F(ViewControllersTest, SearchOutcomeOnTheStatusLine)
{
    auto* status = new StatusCtrl(frame.frame(), wxID_ANY, -1);
    auto* search = new SearchFilter(frame.frame());
    ViewSelectorSearchFilterStatusCtrlController outcome;
    outcome.setStatusCtrl(status);
    outcome.setViewSelector(selector);
    outcome.setSearchFilter(search);
    start();
    selector->selectView(273);
    EXPECT_EQ(status->getMessage(), "");

    // The passages shown, not the hits found: overlapping hits are one.
    search->setHitCount(5);
    search->setPassageCount(3);
    search->SearchFilterActionObserveable::notify(SearchFilterAction::SEARCH_FINISHED);
    EXPECT_EQ(status->getMessage(), "Search completed (3 results)");
    selector->selectView(283);
    EXPECT_EQ(status->getMessage(), "");
    selector->selectView(273);
    EXPECT_EQ(status->getMessage(), "Search completed (3 results)");

    // The test sends no SEARCH_FINISHED here: the setters alone must bring the line up to date.
    // The count goes in before the abort, so the message reads 0 and not the earlier 3.
    search->setPassageCount(0);
    search->setAborted(true);
    EXPECT_EQ(status->getMessage(), "Search canceled (0 results)");
    search->resetSearch();
    EXPECT_EQ(status->getMessage(), "");

    // A reset takes back only its own outcome: what another part said since
    // (a project's load, which resets the search) stays.
    search->setPassageCount(2);
    search->setAborted(false);
    search->SearchFilterActionObserveable::notify(SearchFilterAction::SEARCH_FINISHED);
    // The search view is still the chosen one, so only the changed message can keep the reset from
    // emptying the line.
    status->showMessage("Project loaded successfully", 5000, -1, wxNullColour);
    search->resetSearch();
    EXPECT_EQ(status->getMessage(), "Project loaded successfully");
    search->resetSearch();
    EXPECT_EQ(status->getMessage(), "Project loaded successfully");
}

// A switch while passages are marked keeps the assignment state: the view's
// bits go into the flags the manager gets back.
TEST_F(ViewControllersTest, CodingSurvivesAViewSwitch)
{
    auto* codes = new CodeManager(frame.frame());
    // One instance serves the whole test program, so the manager it held is put back at the end;
    // otherwise it would keep pointing to this test's manager. Use only EXPECTs in between, as a
    // failing ASSERT would return before that.
    CodeManagerEditorController& coding = CodeManagerEditorController::getInstance();
    CodeManager* previous = coding.getCodeManager();
    coding.setCodeManager(codes);
    CodeManagerViewSelectorController codeModes;
    codeModes.setViewSelector(selector);
    codeModes.setCodeManager(codes);
    start();

    // Set after start(), whose first choice would otherwise already have changed the saved flags.
    coding.setSavedManagerState(0x1A);
    codes->setState(CodeManagerEditorController::assignmentState);
    selector->selectView(275);
    EXPECT_EQ(codes->getState(), CodeManagerEditorController::assignmentState);
    // The view's bits 0x2, 0x4 and 0x8 are replaced and 0x10 stays: 0x1A leaves 0x10, and 0xC for
    // view 275 makes 0x1C.
    EXPECT_EQ(coding.getSavedManagerState(), 0x1C);
    selector->selectView(283);
    EXPECT_EQ(codes->getState(), CodeManagerEditorController::assignmentState);
    // Works on the flags left by the switch before: 0x1C leaves 0x10, and 0x2 for the text view
    // makes 0x12.
    EXPECT_EQ(coding.getSavedManagerState(), 0x12);
    coding.setCodeManager(previous);
}

// The table view's tabs set the keep-selection bit the same way: while
// passages are marked into the flags given back, else on the manager.
TEST_F(ViewControllersTest, CodingSurvivesASwitchOfTheTableTab)
{
    auto* codes = new CodeManager(frame.frame());
    CodeManagerEditorController& coding = CodeManagerEditorController::getInstance();
    // Put back on the last line, as in the test above, so no ASSERT may come between.
    CodeManager* previous = coding.getCodeManager();
    coding.setCodeManager(codes);
    TableViewSelectorController tabs;
    tabs.setCodeManagerLookup([codes] { return codes; });
    start();

    struct Switch {
        int tab;
        bool marked;
        int state;
        int saved;
    };
    coding.setSavedManagerState(0x1C);
    // The keep-selection bit is 0x20: the codes tab sets it (0x1C becomes 0x3C), the texts tab
    // clears it. The saved flags carry over from step to step, so the second step takes back what
    // the first one set. In the unmarked steps they must stay at 0x1C while the manager's own
    // state changes.
    for (const Switch& step : {Switch{view_id::TABLE_CODES, true, CodeManagerEditorController::assignmentState, 0x3C},
                               Switch{view_id::TABLE_TEXTS, true, CodeManagerEditorController::assignmentState, 0x1C},
                               Switch{view_id::TABLE_CODES, false, 0x3C, 0x1C},
                               Switch{view_id::TABLE_TEXTS, false, 0x1C, 0x1C}}) {
        SCOPED_TRACE(testing::Message() << "tab " << step.tab << (step.marked ? ", marked" : ""));
        // The state starts afresh in each step, unlike the saved flags; assignmentState is what
        // tells the controller that passages are being marked.
        codes->setState(step.marked ? CodeManagerEditorController::assignmentState : 0x1C);
        tabs.showTab(step.tab);
        EXPECT_EQ(codes->getState(), step.state);
        EXPECT_EQ(coding.getSavedManagerState(), step.saved);
    }
    coding.setCodeManager(previous);
}

} // namespace
