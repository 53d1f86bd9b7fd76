// The views of the main window under the real keyboard and pointer: the
// search view's hotkey and a typed term, the group view's members and memos
// after a click in the group manager, and the selective view's comparison
// after a click on its pill. Keys and clicks go through X, GTK and the
// program's event filter as a user's would.
#include "app/MainFrame.h"

#include "GuiTest.h"
#include "ShellTestSupport.h"
#include "commands/Command.h"
#include "commands/CommandStack.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Memo.h"
#include "data/Text.h"
#include "editor/Editor.h"
#include "editor/text/Block.h"
#include "filters/SearchFilter.h"
#include "filters/SelectiveFilter.h"
#include "filters/Selector.h"
#include "gui/QvButton.h"
#include "gui/QvTextCtrl.h"
#include "gui/StatusCtrl.h"
#include "managers/GroupLabel.h"
#include "managers/GroupManager.h"
#include "managers/GroupMemberItem.h"
#include "managers/GroupMemberManager.h"
#include "textmanager/TextManager.h"
#include "views/GroupViewArea.h"
#include "views/SearchViewArea.h"
#include "views/SelectiveViewArea.h"
#include "views/SelectorTab.h"
#include "views/ViewArea.h"
#include "views/ViewPanelArea.h"
#include "views/ViewSelector.h"

#include <wx/textctrl.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Adds to the shown main window of the base fixture a key helper and two texts. Both texts hold
// "river" and "bank" once each, so a search for either word gives one hit per text; neither holds
// "alpha", which keeps the count of the long search exact.
class ViewsScenarioTest : public qvtest::ShownMainFrameTest {
protected:
    void SetUp() override
    {
        // The base goes first: the key helper and the texts below need its frame and project.
        ShownMainFrameTest::SetUp();
        keys = std::make_unique<qvtest::MainWindowKeys>(frame);
        river = addText(L"River", L"the river bank");
        holiday = addText(L"Holiday", L"a bank holiday by the river");
        // Real keys go to the window that has the keyboard, so the frame is brought to the front
        // and the event loop given a turn before a test starts.
        frame->Raise();
        qvtest::pumpEvents();
    }

    void TearDown() override
    {
        // The helper was built on the frame, so it goes before the base's teardown. Left to the
        // fixture's destructor, it would go only after that.
        keys.reset();
        ShownMainFrameTest::TearDown();
    }

    // The view area with this id as its concrete type, or null if it is of another type; callers
    // assert on the result before using it.
    template <typename View>
    View* view(int id) const
    {
        return dynamic_cast<View*>(frame->getViewPanelArea()->getViewArea(id));
    }
    // The view selector's tab with this label, clicked by the real pointer.
    void clickViewTab(const wxString& label)
    {
        // ASSERT_TRUE and FAIL leave only this helper, not the calling test. Callers therefore go
        // on to wait, with an assertion of their own, for the view that the click should bring.
        for (SelectorTab* tab : frame->getViewSelector()->getTabs())
            if (tab->getLabel() == label) {
                ASSERT_TRUE(tab->IsShownOnScreen()) << label;
                qvtest::realClick(tab, wxPoint(tab->GetSize().x / 2, tab->GetSize().y / 2));
                return;
            }
        FAIL() << "no tab " << label;
    }

    std::unique_ptr<qvtest::MainWindowKeys> keys;
    Text::Ptr river;
    Text::Ptr holiday;
};

// The text of each block in the editor, in the order the blocks are linked. An editor without
// blocks gives an empty list, so the size serves as the number of hits listed.
std::vector<std::wstring> listedHits(Editor* editor)
{
    std::vector<std::wstring> hits;
    for (Block* block = editor->getFirstBlock(); block; block = block->getNext())
        hits.push_back(block->getDocument()->getRangeText(block->getRange()));
    return hits;
}

} // namespace

TEST_F(ViewsScenarioTest, TheSearchHotkeyAndATypedTermListTheHits)
{
    frame->getTextList()->selectText(river);
    qvtest::pumpEvents();
    // The click puts the focus in the text editor first, so the hotkey below has to work while
    // another control has the keyboard.
    Editor* textEditor = frame->getTextViewEditor();
    qvtest::realClick(textEditor, wxPoint(textEditor->GetClientSize().x / 2, 60));
    ASSERT_TRUE(qvtest::pumpUntil([textEditor] { return wxWindow::FindFocus() == textEditor; }));

    qvtest::realKey(WXK_F6, wxMOD_CONTROL);
    ASSERT_TRUE(qvtest::pumpUntil([this] { return frame->getCurrentViewId() == view_id::SEARCH; }));
    auto* search = view<SearchViewArea>(view_id::SEARCH);
    ASSERT_NE(search, nullptr);
    wxWindow* field = search->getSearchFilter()->getSearchField()->getTextCtrl();
    // No click on the field: the hotkey has to bring the focus along with the view, or the letters
    // typed next would go elsewhere.
    ASSERT_TRUE(qvtest::pumpUntil([field] { return wxWindow::FindFocus() == field; }));
    // Key codes are given as capitals and pressed without Shift, so the field receives small
    // letters: "RIVER" is awaited as "river".
    for (const char letter : std::string("RIVER"))
        qvtest::realKey(letter);
    ASSERT_TRUE(qvtest::pumpUntil([search] { return search->getSearchFilter()->getSearchTerm() == "river"; }))
        << search->getSearchFilter()->getSearchTerm();
    EXPECT_TRUE(listedHits(search->getEditor()).empty()) << "nothing is searched before Return";
    qvtest::realKey(WXK_RETURN);
    // One hit from "the river bank" and one from "a bank holiday by the river".
    ASSERT_TRUE(qvtest::pumpUntil([search] { return listedHits(search->getEditor()).size() == 2; }))
        << listedHits(search->getEditor()).size();
    // Only containment is checked, as a listed range may take in more than the word itself.
    for (const std::wstring& hit : listedHits(search->getEditor()))
        EXPECT_NE(hit.find(L"river"), std::wstring::npos) << hit;
    EXPECT_EQ(frame->getCurrentViewId(), view_id::SEARCH);
}

// A search long enough to go on across many passes of the event loop: the
// status line tells its progress while it runs, and Escape stops it with the
// count of what it has shown, which autocode offers too.
TEST_F(ViewsScenarioTest, ALongSearchShowsItsProgressAndEscapeTellsWhatItShowed)
{
    // A hundred times "alpha beta " gives each text 100 hits for "alpha"; the 200 texts made from
    // it give 20000.
    std::wstring content;
    for (int word = 0; word < 100; ++word)
        content += L"alpha beta ";
    for (int index = 0; index < 200; ++index)
        CommandStack::execute(Command::createAddDocumentCommand(
            DocumentRegistry::createText(L"T" + std::to_wstring(index), std::vector<std::wstring>{content}, project),
            project));
    frame->getViewSelector()->selectView(view_id::SEARCH);
    auto* search = view<SearchViewArea>(view_id::SEARCH);
    ASSERT_NE(search, nullptr);
    SearchFilter* panel = search->getSearchFilter();
    wxWindow* field = panel->getSearchField()->getTextCtrl();
    ASSERT_TRUE(qvtest::pumpUntil([field] { return wxWindow::FindFocus() == field; }));
    for (const char letter : std::string("ALPHA"))
        qvtest::realKey(letter);
    ASSERT_TRUE(qvtest::pumpUntil([panel] { return panel->getSearchTerm() == "alpha"; }));
    StatusCtrl* status = frame->getStatusCtrl();
    qvtest::realKey(WXK_RETURN);
    // All three must hold in the same pass: the search still running, its message in the status
    // line and some progress made. Escape pressed later than that could find nothing left to stop.
    ASSERT_TRUE(qvtest::pumpUntil([&] {
        return panel->isSearching() && status->getMessage() == wxString(L"Searching\u2026") && status->getValue() > 0;
    }, 10000)) << status->getMessage() << " " << status->getValue();
    ASSERT_LT(status->getValue(), 100);

    qvtest::realKey(WXK_ESCAPE);
    ASSERT_TRUE(qvtest::pumpUntil([panel] { return !panel->isSearching(); }, 20000));
    // A search that ran to its end is no longer searching either; this tells the two apart.
    ASSERT_TRUE(panel->isAborted());
    // The hit count is the full 200 * 100 even after the stop. What Escape cuts short is the
    // listing, so the passage count and the message follow the number of blocks shown instead.
    EXPECT_EQ(panel->getHitCount(), 20000);
    const int shown = static_cast<int>(listedHits(search->getEditor()).size());
    EXPECT_LT(shown, 20000);
    EXPECT_EQ(panel->getPassageCount(), shown);
    EXPECT_EQ(status->getMessage(), wxString::Format("Search canceled (%d results)", shown));
    // With 350 blocks shown the button's label must contain "(350)". A stop before the first block
    // leaves the label unchecked.
    if (shown > 0) {
        EXPECT_NE(panel->getAutocodeButton()->getLabel().Find(wxString::Format("(%d)", shown)), wxNOT_FOUND)
            << panel->getAutocodeButton()->getLabel();
    }
}

TEST_F(ViewsScenarioTest, AClickOnAGroupShowsItsMembersAndTheirMemosInTheGroupView)
{
    CommandStack::execute(Command::createNewGroupCommand(L"Waterside", project, -1));
    // Read straight after its command, since the next group created becomes the last one.
    const auto waterside = GroupRegistry::getLastGroup(project);
    CommandStack::execute(Command::createNewGroupCommand(L"Other", project, -1));
    const auto other = GroupRegistry::getLastGroup(project);
    for (const auto& member : {river, holiday})
        CommandStack::execute(Command::createAddGroupMemberCommand(waterside, member));
    // The second group shares one member, so showing the wrong group would give one row instead of
    // two.
    CommandStack::execute(Command::createAddGroupMemberCommand(other, holiday));
    // Only River gets a memo, so the group's two members must lead to exactly one entry in the
    // memo editor.
    CommandStack::execute(Command::createNewDocumentCommand(river, L"Read it aloud", {0}));
    const auto memo = river->getMemo();
    ASSERT_NE(memo, nullptr);
    qvtest::pumpEvents();

    clickViewTab("Group");
    ASSERT_TRUE(qvtest::pumpUntil([this] { return frame->getCurrentViewId() == view_id::GROUP; }));
    auto* groupView = view<GroupViewArea>(view_id::GROUP);
    ASSERT_NE(groupView, nullptr);
    // Opening the view picks no group by itself; the click below does.
    EXPECT_EQ(groupView->getShownGroup(), nullptr);

    auto* groups = dynamic_cast<GroupManager*>(MainFrame::getGroupManager());
    ASSERT_NE(groups, nullptr);
    GroupLabel* label = nullptr;
    // Labels are matched by the group they stand for, not by position. A label whose group is gone
    // locks to null and does not match.
    for (GroupLabel* candidate : groups->getLabels())
        if (candidate->getGroup().lock() == waterside)
            label = candidate;
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(label->IsShownOnScreen());
    qvtest::realClick(label, wxPoint(20, label->GetSize().y / 2));
    ASSERT_TRUE(qvtest::pumpUntil([groupView, &waterside] { return groupView->getShownGroup() == waterside; }));

    std::vector<std::wstring> rows;
    for (GroupMemberItem* item : groupView->getGroupMemberManager()->getItems())
        rows.push_back(item->getTitle().ToStdWstring());
    // The rows follow the order in which the members were added.
    EXPECT_EQ(rows, (std::vector<std::wstring>{L"River", L"Holiday"}));
    std::vector<Document::Ptr> memos;
    for (const DocRange& range : groupView->getEditor()->getData().ranges)
        memos.push_back(range.getDocument());
    EXPECT_EQ(memos, (std::vector<Document::Ptr>{memo}));
    EXPECT_TRUE(groupView->getGroupMemberManager()->IsShownOnScreen());
    EXPECT_TRUE(groupView->getEditor()->IsShownOnScreen());
}

TEST_F(ViewsScenarioTest, TheComparisonPillShowsBothSidesOfTheSelectiveView)
{
    clickViewTab("Selection");
    ASSERT_TRUE(qvtest::pumpUntil([this] { return frame->getCurrentViewId() == view_id::SELECTIVE; }));
    auto* selective = view<SelectiveViewArea>(view_id::SELECTIVE);
    ASSERT_NE(selective, nullptr);
    EXPECT_FALSE(selective->getEditorB()->IsShownOnScreen()) << "side A alone at first";

    // The pill is taken by position; the label check stops the test before a click on a different
    // one if the order changes.
    SelectiveViewSelectorTab* comparison = selective->getSelector()->getTabs()[2];
    ASSERT_EQ(comparison->getLabel(), "Comparison A/B");
    const wxSize size = comparison->GetSize();
    qvtest::realClick(comparison, wxPoint(size.x / 2, size.y / 2));
    ASSERT_TRUE(qvtest::pumpUntil([selective] { return selective->getEditorB()->IsShownOnScreen(); }));
    const std::vector<wxWindow*> sides{selective->getFilterA(), selective->getEditorA(), selective->getFilterB(),
                                       selective->getEditorB()};
    for (wxWindow* side : sides)
        EXPECT_TRUE(side->IsShownOnScreen()) << side->GetId();
    // Screen coordinates, so that the two editors compare correctly even if they have different
    // parents.
    const wxRect a = selective->getEditorA()->GetScreenRect();
    const wxRect b = selective->getEditorB()->GetScreenRect();
    EXPECT_LT(a.GetRight(), b.GetLeft()) << "A stands left of B";
    // A window squeezed to a sliver still counts as shown, hence a least width for each side.
    EXPECT_GT(a.width, 100);
    EXPECT_GT(b.width, 100);
}
