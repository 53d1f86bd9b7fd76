// New groups from the group manager's menu: named uniquely, empty or with the
// texts of a selective filter, one undo step with their memo and members,
// opened in the edit dialog, selected when that is confirmed.
#include "../managers/ManagerFixture.h"

#include "controllers/GroupCreatorController.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Memo.h"
#include "dialogs/GroupEditDlg.h"
#include "gui/QvMenuPopup.h"
#include "managers/GroupManager.h"

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::wstring>;

class GroupCreatorControllerTest : public ManagerTest {
protected:
    void SetUp() override
    {
        ManagerTest::SetUp();
        PreferenceManager::ValueMap texts;
        texts["UNNAMED_GROUP"] = "New group";
        PreferenceManager::texts().overlayValues(texts);
        manager = GroupManager::create(frame->frame());
        manager->SetSize(300, 400);
        manager->setFlags(GroupManager::singleSelection, true);
        creator.setGroupManager(manager);
        t2 = newText(L"T2");
    }
    void TearDown() override
    {
        manager->getEditDialog()->Hide();
        ManagerTest::TearDown();
    }
    Text::Ptr newText(const std::wstring& title)
    {
        const Text::Ptr made = DocumentRegistry::createText(title, {L"words"}, project);
        CommandStack::execute(Command::createAddDocumentCommand(made, project));
        return made;
    }
    Names groups() const
    {
        Names names;
        for (const auto& group : GroupRegistry::getGroups(project))
            names.push_back(group->getTitle());
        return names;
    }
    static Names members(const Group::Ptr& group)
    {
        Names titles;
        for (const auto& member : group->getMembers())
            titles.push_back(std::dynamic_pointer_cast<Text>(member.lock())->getTitle());
        return titles;
    }
    // The menu entry as the user chooses it.
    void choose(int entry)
    {
        wxCommandEvent chosen(wxEVT_BUTTON, entry);
        manager->ProcessWindowEvent(chosen);
    }
    bool entryEnabled(int entry) const
    {
        for (wxWindow* window : manager->getNewGroupMenu()->getEntries())
            if (window->GetId() == entry)
                return window->IsEnabled();
        return false;
    }

    GroupManager* manager = nullptr;
    GroupCreatorController creator;
    Text::Ptr t2;
};

TEST_F(GroupCreatorControllerTest, NamesAreTheFirstFreeOfBaseAndItsNumbers)
{
    struct Case {
        const char* what;
        Names present;
        std::wstring made;
    };
    const Case cases[] = {
        {"none", {}, L"New group"},
        {"base to base_2", {L"New group", L"New group_1", L"New group_2"}, L"New group_3"},
        {"a gap", {L"New group", L"New group_2"}, L"New group_1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& group : GroupRegistry::getGroups(project))
            CommandStack::execute(Command::createRemoveGroupCommand(group));
        for (const auto& name : c.present)
            newGroup(name);
        choose(GroupManager::groupEmptyId);
        const Group::Ptr made = GroupRegistry::getLastGroup(project);
        ASSERT_TRUE(made);
        EXPECT_EQ(made->getTitle(), c.made);
        EXPECT_TRUE(made->getMembers().empty());
        EXPECT_TRUE(made->hasMemo());
        // Opened in the edit dialog as a new group.
        GroupEditDlg* dialog = manager->getEditDialog();
        EXPECT_TRUE(dialog->IsShown());
        EXPECT_EQ(dialog->getData().group, made);
        EXPECT_TRUE(dialog->isNewGroup());
        dialog->Hide();
    }
}

TEST_F(GroupCreatorControllerTest, FilterTextsBecomeMembersInOneUndoStep)
{
    const Group::Ptr pair = newGroup(L"Pair", {text, t2});
    const Text::Ptr gone = newText(L"Gone");
    // Filter A: T1 selected, then the members of the group {T1, T2}, and a
    // text removed since.
    creator.setTextSource(GroupCreatorController::fromA, [&] {
        return std::vector<std::weak_ptr<Text>>{text, gone, text, t2};
    });
    CommandStack::execute(Command::createRemoveDocumentCommand(gone));
    const Names before = groups();

    choose(GroupManager::groupFromAId);
    const Group::Ptr made = GroupRegistry::getLastGroup(project);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->getTitle(), L"New group");
    EXPECT_EQ(members(made), (Names{L"T", L"T2"}));
    const auto memo = made->getMemo();
    ASSERT_TRUE(memo);

    // One undo removes group, memo and memberships.
    stack->undo();
    EXPECT_EQ(groups(), before);
    EXPECT_FALSE(made->hasMember(text));
    // Redo gives back the group with its memo and members.
    stack->redo();
    EXPECT_EQ(groups(), (Names{L"Pair", L"New group"}));
    EXPECT_EQ(made->getMemo(), memo);
    EXPECT_EQ(members(made), (Names{L"T", L"T2"}));

    // B has no source: an empty group.
    choose(GroupManager::groupFromBId);
    EXPECT_TRUE(GroupRegistry::getLastGroup(project)->getMembers().empty());
}

TEST_F(GroupCreatorControllerTest, ConfirmingSelectsUnlessTheViewWasSwitched)
{
    choose(GroupManager::groupEmptyId);
    const Group::Ptr first = GroupRegistry::getLastGroup(project);
    manager->getEditDialog()->confirmEdit();
    ASSERT_EQ(manager->getSelectedGroups().size(), 1u);
    EXPECT_EQ(manager->getSelectedGroups().front().lock(), first);

    choose(GroupManager::groupEmptyId);
    creator.viewSwitched();
    manager->getEditDialog()->confirmEdit();
    EXPECT_EQ(manager->getSelectedGroups().front().lock(), first);

    // Where several groups may be selected, the new one is selected alone,
    // so the group view shows it.
    manager->setFlags(GroupManager::multiSelection, true);
    choose(GroupManager::groupEmptyId);
    const Group::Ptr third = GroupRegistry::getLastGroup(project);
    manager->getEditDialog()->confirmEdit();
    ASSERT_EQ(manager->getSelectedGroups().size(), 1u);
    EXPECT_EQ(manager->getSelectedGroups().front().lock(), third);
}

TEST_F(GroupCreatorControllerTest, FilterEntriesFollowTheirFilters)
{
    EXPECT_FALSE(entryEnabled(GroupManager::groupFromAId));
    struct Step {
        int entry;
        bool hasTexts;
        bool a, b;
    };
    const Step steps[] = {
        {GroupCreatorController::fromA, true, true, false},
        {GroupCreatorController::fromB, true, true, true},
        {GroupCreatorController::fromB, false, true, false},
        {GroupCreatorController::fromA, false, false, false},
    };
    for (const Step& step : steps) {
        creator.sourceChanged(step.entry, step.hasTexts);
        EXPECT_EQ(entryEnabled(GroupManager::groupFromAId), step.a);
        EXPECT_EQ(entryEnabled(GroupManager::groupFromBId), step.b);
    }
}

} // namespace
