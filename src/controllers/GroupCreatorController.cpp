/*
 * Runs the creation of a group in two stages joined by the edit dialog. The manager's request
 * picks a text source, createFromTexts executes the command and opens the dialog on the result,
 * and the dialog's confirmation later selects the group. No group is remembered between the
 * stages: the second one asks the dialog for it. The manager is held weakly, so handlers test it
 * before use.
 */
#include "controllers/GroupCreatorController.h"

#include "base/PreferenceManager.h"
#include "commands/CommandStack.h"
#include "commands/NewCodeWithMemo.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "dialogs/GroupEditDlg.h"
#include "managers/GroupManager.h"


void GroupCreatorController::setGroupManager(GroupManager* manager)
{
    groupManager = manager;
    if (!manager)
        return;
    manager->GroupManagerActionObserveable::connect(GroupManagerAction::NEW_GROUP,
                                                    &GroupCreatorController::onNewGroup, this);
    manager->getEditDialog()->GroupEditDlgActionObserveable::connect(GroupEditDlg::NEW_GROUP_CONFIRMED,
                                                                     &GroupCreatorController::onGroupConfirmed, this);
}

// Every entry other than fromA sets the second source, whereas sourceChanged ignores entries it
// does not know.
void GroupCreatorController::setTextSource(int entry, TextSource source)
{
    (entry == fromA ? sourceA : sourceB) = std::move(source);
}

void GroupCreatorController::sourceChanged(int entry, bool hasTexts)
{
    if (!groupManager)
        return;
    if (entry == fromA)
        groupManager->setGroupFromAEnabled(hasTexts);
    else if (entry == fromB)
        groupManager->setGroupFromBEnabled(hasTexts);
}

void GroupCreatorController::viewSwitched()
{
    if (groupManager)
        groupManager->getEditDialog()->setNewGroup(false);
}

SlotResult GroupCreatorController::onNewGroup(GroupManagerActionSlotData)
{
    if (!groupManager)
        return SlotResult::NEXT_SLOT;
    // The chosen entry is read from the manager, not from the signal. An entry that is neither
    // filter's, or one whose source is unset, leaves the texts empty and so creates an empty
    // group.
    const int entry = groupManager->getNewGroupSource();
    std::vector<std::weak_ptr<Text>> texts;
    if (entry == fromA && sourceA)
        texts = sourceA();
    else if (entry == fromB && sourceB)
        texts = sourceB();
    createFromTexts(texts);
    return SlotResult::NEXT_SLOT;
}

std::shared_ptr<Group> GroupCreatorController::createFromTexts(const std::vector<std::weak_ptr<Text>>& texts)
{
    const auto project = ProjectRegistry::getCurrentProject();
    if (!project || !groupManager)
        return nullptr;
    const std::wstring base = PreferenceManager::texts().getString("UNNAMED_GROUP").ToStdWstring();
    const std::wstring name = GroupRegistry::getUniqueName(base, project);
    // Group, memo and members in one step: one undo takes them all, redo
    // gives the group back with its memo.
    CommandStack::execute(createNewGroupWithMemoCommand(name, project, texts));
    // The new group is looked up as the project's last one. Its title is compared because, had the
    // command added nothing, the last group would be an older one; the name was made unique, so no
    // older group can match it.
    const auto group = GroupRegistry::getLastGroup(project);
    if (!group || group->getTitle() != name)
        return nullptr;
    groupManager->showEditDialog(group, nullptr, true);
    return group;
}

SlotResult GroupCreatorController::onGroupConfirmed(GroupEditDlgActionSlotData)
{
    if (!groupManager)
        return SlotResult::NEXT_SLOT;
    // The dialog may hold no group by now, in which case the manager's selection stays untouched.
    const auto group = groupManager->getEditDialog()->getData().group;
    if (!group)
        return SlotResult::NEXT_SLOT;
    // Exclusive: the new group is the one selected and opened, whatever was
    // selected before, and a group selected already stays so.
    groupManager->selectGroup(group, true, true);
    return SlotResult::NEXT_SLOT;
}
