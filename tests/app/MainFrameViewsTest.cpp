// The main window's middle: the view selector over the six views, the text
// list's choice shown in the text view, and every view back to the text view
// after a new project.
#include "app/MainFrame.h"
#include "app/ProjectHandlers.h"

#include "GuiTest.h"
#include "ShellTestSupport.h"
#include "commands/Command.h"
#include "commands/CommandStack.h"
#include "data/DocumentRegistry.h"
#include "managers/GroupManager.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "editor/Editor.h"
#include "editor/text/Block.h"
#include "filters/SelectiveFilter.h"
#include "gui/QvMenuPopup.h"
#include "managers/CodeManager.h"
#include "tableview/Table.h"
#include "textmanager/TextManager.h"
#include "toolbars/ToolBar.h"
#include "views/SelectiveViewArea.h"
#include "views/SelectorTab.h"
#include "views/TableViewArea.h"
#include "views/ViewArea.h"
#include "views/ViewPanelArea.h"
#include "views/ViewSelector.h"

namespace {

class MainFrameViewsTest : public qvtest::ShownMainFrameTest {
protected:
    Text::Ptr addText(const std::wstring& title)
    {
        const auto text = DocumentRegistry::createText(title, std::vector<std::wstring>{title + L" speaks."}, project);
        CommandStack::execute(Command::createAddDocumentCommand(text, project));
        qvtest::pumpEvents();
        return text;
    }
};

TEST_F(MainFrameViewsTest, TheSelectorHoldsTheSixViewsWithTheTextViewShown)
{
    ViewSelector* selector = frame->getViewSelector();
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->GetId(), 153);
    EXPECT_EQ(frame->getViewPanelArea()->GetId(), 272);
    std::vector<int> ids;
    for (SelectorTab* tab : selector->getTabs())
        ids.push_back(tab->GetId());
    EXPECT_EQ(ids, (std::vector<int>{283, 275, 285, 281, 269, 273}));
    // In one row: the search view's tab follows the table view's as each
    // tab follows the one before, none apart at the right.
    const auto& tabs = selector->getTabs();
    ASSERT_EQ(tabs.size(), 6u);
    const int gap = tabs[4]->GetPosition().x - tabs[3]->GetRect().GetRight();
    EXPECT_EQ(tabs[5]->GetPosition().x - tabs[4]->GetRect().GetRight(), gap);
    EXPECT_EQ(frame->getCurrentViewId(), 283);
    EXPECT_TRUE(frame->getViewPanelArea()->getViewArea(283)->IsShown());
    // The Excel export of the current view takes the table of the table view's chosen tab.
    const auto* tableView = dynamic_cast<TableViewArea*>(frame->getViewPanelArea()->getViewArea(269));
    ASSERT_NE(tableView, nullptr);
    ASSERT_NE(tableView->getCurrentTable(), nullptr);
    EXPECT_EQ(frame->getViewPanelArea()->getCurrentTable(), tableView->getCurrentTable()->getCurrentTableData());
    // The text view's flags in the code manager: one code, no marking by a click.
    EXPECT_EQ(MainFrame::getCodeManager()->getState() & 0xE, 0x2);
}

TEST_F(MainFrameViewsTest, TheTextListsChoiceShowsInTheTextViewFromAnyView)
{
    const auto first = addText(L"First");
    const auto second = addText(L"Second");
    auto* list = frame->getTextList();
    list->selectText(first);
    qvtest::pumpEvents();
    EXPECT_EQ(frame->getShownText(), first);

    // Opening a text elsewhere brings the text view with it.
    frame->getViewSelector()->selectView(273);
    EXPECT_EQ(frame->getCurrentViewId(), 273);
    list->selectText(second);
    qvtest::pumpEvents();
    EXPECT_EQ(frame->getCurrentViewId(), 283);
    EXPECT_EQ(frame->getShownText(), second);

    // A new project empties every view and shows the text view.
    frame->getViewSelector()->selectView(285);
    frame->getProjectTool().startNewProject();
    qvtest::pumpEvents();
    EXPECT_EQ(frame->getCurrentViewId(), 283);
    EXPECT_EQ(frame->getShownText(), nullptr);
}

// Real X input: a click into the text, the caret moved by keys, the search
// view by its hotkey and back by the text view's: the caret is where it was,
// and the keys reach the editor again.
TEST_F(MainFrameViewsTest, TheCaretSurvivesARoundTripThroughTheSearchView)
{
    qvtest::MainWindowKeys keys(frame);
    const auto text = addText(L"Interview");
    frame->getTextList()->selectText(text);
    qvtest::pumpEvents();
    Editor* editor = frame->getTextViewEditor();
    ASSERT_EQ(frame->getShownText(), text);
    frame->Raise();
    qvtest::realClick(editor, wxPoint(editor->GetClientSize().x / 2, 60));
    ASSERT_TRUE(qvtest::pumpUntil([editor] { return wxWindow::FindFocus() == editor; }));
    editor->setCaret(0, text.get());
    for (int i = 0; i < 3; ++i)
        qvtest::realKey(WXK_RIGHT);
    ASSERT_TRUE(qvtest::pumpUntil([editor] { return editor->getCaretPosition() == 3; }));

    qvtest::realKey(WXK_F6, wxMOD_CONTROL);
    ASSERT_TRUE(qvtest::pumpUntil([this] { return frame->getCurrentViewId() == 273; }));
    qvtest::realKey(WXK_F1, wxMOD_CONTROL);
    ASSERT_TRUE(qvtest::pumpUntil([this] { return frame->getCurrentViewId() == 283; }));
    EXPECT_TRUE(qvtest::pumpUntil([editor] { return wxWindow::FindFocus() == editor; }));
    EXPECT_EQ(editor->getCaretPosition(), 3);
    qvtest::realKey(WXK_RIGHT);
    EXPECT_TRUE(qvtest::pumpUntil([editor] { return editor->getCaretPosition() == 4; }));
}

} // namespace

// The export menu's "Current view..." entry follows the view in front, and
// the group manager's "from selection A" entry follows the selective view's
// first filter.
TEST_F(MainFrameViewsTest, TheToolBarsFollowTheViewInFrontAndTheSelectiveFilters)
{
    const auto text = addText(L"First");
    frame->getTextList()->selectText(text);
    qvtest::pumpEvents();
    const auto exportable = [this] { return frame->getToolBar()->getStates().currentViewExportEnabled; };
    EXPECT_TRUE(exportable()) << "the text view shows a text";
    struct Case {
        int view;
        bool enabled;
    };
    // Nothing searched, no group chosen, no code in selection A, no cell in
    // the table: nothing the entry would export.
    for (const Case& c : {Case{273, false}, Case{285, false}, Case{275, false}, Case{269, false}, Case{281, false},
                          Case{283, true}}) {
        frame->getViewSelector()->selectView(c.view);
        qvtest::pumpEvents();
        EXPECT_EQ(exportable(), c.enabled) << c.view;
    }

    auto* selective = dynamic_cast<SelectiveViewArea*>(frame->getViewPanelArea()->getViewArea(275));
    ASSERT_NE(selective, nullptr);
    auto* groups = dynamic_cast<GroupManager*>(MainFrame::getGroupManager());
    ASSERT_NE(groups, nullptr);
    const auto fromAEnabled = [groups] {
        for (wxWindow* entry : groups->getNewGroupMenu()->getEntries())
            if (entry->GetId() == GroupManager::groupFromAId)
                return entry->IsEnabled();
        return false;
    };
    EXPECT_FALSE(fromAEnabled());
    FilterData chosen = selective->getFilterA()->getFilterData();
    chosen.setTexts(std::vector<std::shared_ptr<Text>>{text});
    selective->getFilterA()->setFilterData(chosen);
    qvtest::pumpEvents();
    EXPECT_TRUE(fromAEnabled()) << "selection A yields a text";
}
