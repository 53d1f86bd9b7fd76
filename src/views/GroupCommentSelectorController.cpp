/*
 * Passes the front entry of the group manager's selection to the comment selector each time
 * SELECT_GROUP arrives.
 */
#include "views/GroupCommentSelectorController.h"

#include "data/Group.h"
#include "managers/GroupManager.h"
#include "panels/CommentSelector.h"

void GroupCommentSelectorController::setGroupManager(GroupManager* manager)
{
    groupManager = manager;
    if (manager)
        manager->GroupManagerActionObserveable::connect(GroupManagerAction::SELECT_GROUP,
                                                        &GroupCommentSelectorController::onGroupManagerAction, this);
}

void GroupCommentSelectorController::setCommentSelector(CommentSelector* selector)
{
    commentSelector = selector;
}

SlotResult GroupCommentSelectorController::onGroupManagerAction(GroupManagerActionSlotData)
{
    // The two setters are independent, so either pointer can still be null here.
    if (!groupManager || !commentSelector)
        return SlotResult::NEXT_SLOT;
    const auto selected = groupManager->getSelectedGroups();
    CommentSelectorData offered;
    if (!selected.empty())
        offered.entities.emplace_back(selected.front());
    // Set even when nothing is selected: the empty data then replaces the group offered before.
    commentSelector->setData(offered);
    return SlotResult::NEXT_SLOT;
}
