// A member row dragged with the real pointer: the press, the moves and the
// release go through X and GTK's pointer grab to the application's event
// filter, which hands them to the list as a global event catcher.
#include "app/AppEventFilter.h"
#include "GuiTest.h"
#include "app/ShellContext.h"
#include "base/PreferenceManager.h"
#include "../commands/CommandFixture.h"
#include "managers/DragState.h"
#include "managers/GroupMemberItem.h"
#include "managers/GroupMemberManager.h"

#include <wx/eventfilter.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include <memory>

namespace {

// The application's filter without a main window: the catchers and the
// drag state, as the program runs them.
class ApplicationFilter : public wxEventFilter {
public:
    ApplicationFilter()
    {
        shell.dragState = &getLabelDragState();
        wxEvtHandler::AddFilter(this);
    }
    ~ApplicationFilter() override
    {
        wxEvtHandler::RemoveFilter(this);
    }
    int FilterEvent(wxEvent& event) override { return filterApplicationEvent(event, nullptr); }

private:
    ShellContext shell;
};

class MemberListDragTest : public CommandTest {};

} // namespace

TEST_F(MemberListDragTest, RealDragMovesTheFirstRowToTheEnd)
{
    PreferenceManager::ValueMap values;
    values["GROUP_MEMBER_MANAGER_STD_HEAD_LABEL"] = "Group";
    PreferenceManager::texts().overlayValues(values);
    CommandStack::execute(Command::createNewGroupCommand(L"Women", project, -1));
    const Group::Ptr group = GroupRegistry::getLastGroup(project);
    std::vector<Text::Ptr> texts{text};
    for (const wchar_t* title : {L"t2", L"t3"}) {
        texts.push_back(DocumentRegistry::createText(title, std::vector<std::wstring>{L"words"}, project));
        CommandStack::execute(Command::createAddDocumentCommand(texts.back(), project));
    }
    for (const Text::Ptr& member : texts)
        CommandStack::execute(Command::createAddGroupMemberCommand(group, member));

    qvtest::TestFrame frame(wxSize(360, 400));
    GroupMemberManager* list = GroupMemberManager::create(frame.frame());
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(list, 1, wxEXPAND);
    frame->SetSizer(sizer);
    GroupMemberManagerData data;
    data.group = group;
    list->setData(data);
    frame.show();
    frame->Layout();
    qvtest::pumpEvents();
    ApplicationFilter filter;

    const std::vector<GroupMemberItem*> rows = list->getItems();
    ASSERT_EQ(rows.size(), 3u);
    wxUIActionSimulator pointer;
    qvtest::realMoveTo(rows[0], wxPoint(30, 10));
    pointer.MouseDown();
    qvtest::pumpEvents();
    // Down over the rows in steps, to below the last row's middle.
    const wxPoint start = rows[0]->ClientToScreen(wxPoint(30, 10));
    const wxPoint end = rows[2]->ClientToScreen(wxPoint(30, rows[2]->GetSize().y - 4));
    for (int step = 1; step <= 8; ++step) {
        pointer.MouseMove(start + (end - start) * step / 8);
        qvtest::pumpEvents();
    }
    // Under load X may still hold the last moves: wait until they arrived.
    qvtest::pumpUntil([&] { return list->isDropIndicatorShown() && list->getDropBeforeItem() == nullptr; });
    EXPECT_TRUE(list->isDropIndicatorShown());
    EXPECT_EQ(list->getDropBeforeItem(), nullptr);
    pointer.MouseUp();
    qvtest::pumpUntil([&] { return group->getMembers().front().lock() != texts[0]; });

    std::vector<std::wstring> order;
    for (const auto& member : group->getMembers())
        order.push_back(std::dynamic_pointer_cast<Text>(member.lock())->getTitle());
    EXPECT_EQ(order, (std::vector<std::wstring>{L"t2", L"t3", L"T"}));
    EXPECT_EQ(getCurrentDrag(), nullptr);
    EXPECT_FALSE(list->isDropIndicatorShown());
}
