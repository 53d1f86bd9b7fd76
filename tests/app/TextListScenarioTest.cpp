// The left side of the main window: the text list under the real pointer and
// keyboard (the clicks, the drag and Ctrl+Z go through X, GTK and the
// program's event filter as a user's would), and the group manager's new
// groups.
#include "MainFrameFixture.h"
#include "app/AppEventFilter.h"
#include "app/ShellContext.h"
#include "commands/Command.h"
#include "commands/CommandStack.h"
#include "controllers/GroupCreatorController.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "dialogs/GroupEditDlg.h"
#include "data/DocumentRegistry.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "managers/DragState.h"
#include "managers/GroupManager.h"
#include "managers/TextLabel.h"
#include "textmanager/TextManager.h"

#include <wx/uiaction.h>

#include <string>
#include <vector>

namespace {

class OpenSpy : public ActionListener {
public:
    SlotResult open(TextManagerActionSlotData)
    {
        heard.push_back("open");
        return SlotResult::NEXT_SLOT;
    }
    SlotResult select(TextManagerActionSlotData)
    {
        heard.push_back("select");
        return SlotResult::NEXT_SLOT;
    }
    std::vector<std::string> heard;
};

class TextListScenarioTest : public qvtest::MainFrameFixture {
protected:
    // The label drag the event filter finishes, for this test only.
    ShellContext shell;
    std::vector<std::wstring> order() const
    {
        std::vector<std::wstring> titles;
        for (const auto& text : DocumentRegistry::getDocuments(ProjectRegistry::getCurrentProject()))
            titles.push_back(text->getTitle());
        return titles;
    }
    std::vector<std::wstring> selected(TextManager* list) const
    {
        std::vector<std::wstring> titles;
        for (const auto& entry : list->getSelectedTexts())
            titles.push_back(entry.lock() ? entry.lock()->getTitle() : L"?");
        return titles;
    }
};

} // namespace

TEST_F(TextListScenarioTest, RealPointerSelectsOpensAndReorders)
{
    makeFrame();
    qvtest::MainWindowKeys keys(frame);
    shell.dragState = &getLabelDragState();
    const auto project = ProjectRegistry::getCurrentProject();
    for (const wchar_t* title : {L"A", L"B", L"C"})
        CommandStack::execute(Command::createNewTextCommand(title, project));
    TextManager* list = frame->getTextList();
    frame->Layout();
    qvtest::pumpEvents();
    OpenSpy spy;
    list->TextManagerActionObserveable::connect(TextManagerAction::OPEN_TEXT, &OpenSpy::open, &spy);
    list->TextManagerActionObserveable::connect(TextManagerAction::SELECT_TEXT, &OpenSpy::select, &spy);
    using Titles = std::vector<std::wstring>;
    ASSERT_EQ(list->getLabels().size(), 3u);

    // A click selects the text and the text view shows it.
    TextLabel* b = list->getLabels()[1];
    qvtest::realClick(b, wxPoint(20, b->GetSize().y / 2));
    qvtest::pumpUntil([&] { return selected(list) == Titles{L"B"}; });
    EXPECT_EQ(selected(list), Titles{L"B"});
    EXPECT_TRUE(b->isHighlighted());
    ASSERT_TRUE(frame->getShownText());
    EXPECT_EQ(frame->getShownText()->getTitle(), L"B");
    EXPECT_EQ(spy.heard, std::vector<std::string>{"select"});

    // A double click opens the text first, then selects it.
    spy.heard.clear();
    TextLabel* c = list->getLabels()[2];
    qvtest::realMoveTo(c, wxPoint(20, c->GetSize().y / 2));
    wxUIActionSimulator pointer;
    pointer.MouseDblClick();
    qvtest::pumpUntil([&] { return !spy.heard.empty() && spy.heard.front() == "open" && spy.heard.size() >= 2; });
    qvtest::pumpEvents();
    ASSERT_FALSE(spy.heard.empty());
    EXPECT_EQ(spy.heard.front(), "open");
    EXPECT_EQ(selected(list), Titles{L"C"});
    ASSERT_TRUE(frame->getShownText());
    EXPECT_EQ(frame->getShownText()->getTitle(), L"C");

    // The first label dragged below the third: pressed, moved in steps,
    // released; the text goes to the end.
    const auto labels = list->getLabels();
    qvtest::realMoveTo(labels[0], wxPoint(20, 6));
    pointer.MouseDown();
    qvtest::pumpEvents();
    const wxPoint start = labels[0]->ClientToScreen(wxPoint(20, 6));
    const wxPoint end = labels[2]->ClientToScreen(wxPoint(20, labels[2]->GetSize().y - 3));
    for (int step = 1; step <= 8; ++step) {
        pointer.MouseMove(start + (end - start) * step / 8);
        qvtest::pumpEvents();
    }
    // Under load X may still hold the last moves.
    qvtest::pumpUntil([&] { return list->isDropMarkerShown() && list->getDropTarget() == nullptr; });
    EXPECT_TRUE(list->isDropMarkerShown());
    EXPECT_EQ(list->getDropTarget(), nullptr);
    pointer.MouseUp();
    qvtest::pumpUntil([&] { return order() != Titles{L"A", L"B", L"C"}; });
    EXPECT_EQ(order(), (Titles{L"B", L"C", L"A"}));
    EXPECT_FALSE(list->isDropMarkerShown());
    EXPECT_EQ(getCurrentDrag(), nullptr);
    qvtest::pumpEvents();
    std::vector<std::wstring> shown;
    for (TextLabel* label : list->getLabels())
        shown.push_back(label->getText().lock()->getTitle());
    EXPECT_EQ(shown, (Titles{L"B", L"C", L"A"}));

    // Ctrl+Z puts the order back.
    frame->Raise();
    list->SetFocus();
    qvtest::pumpEvents();
    qvtest::realKey('z', wxMOD_CONTROL);
    qvtest::pumpUntil([&] { return order() == Titles{L"A", L"B", L"C"}; });
    EXPECT_EQ(order(), (Titles{L"A", L"B", L"C"}));
}

// The group manager's "new group" entry makes a group in the window's project
// and opens it for editing.
TEST_F(TextListScenarioTest, NewGroupEntryMakesAGroup)
{
    makeFrame();
    auto* groups = dynamic_cast<GroupManager*>(MainFrame::getGroupManager());
    ASSERT_NE(groups, nullptr);
    ASSERT_NE(frame->getGroupCreator(), nullptr);
    wxCommandEvent chosen(wxEVT_BUTTON, GroupManager::groupEmptyId);
    groups->ProcessWindowEvent(chosen);
    const auto made = GroupRegistry::getLastGroup(ProjectRegistry::getCurrentProject());
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->hasMemo());
    EXPECT_TRUE(groups->getEditDialog()->IsShown());
    groups->getEditDialog()->Hide();
}
