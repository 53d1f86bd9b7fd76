// Offers the group view's comment selector the group chosen first in the
// group manager (none when nothing is chosen), whenever the choice changes.
#pragma once

#include "components/ActionObserveable.h"
#include "components/ManagerSignals.h"

class CommentSelector;
class GroupManager;

class GroupCommentSelectorController : public ActionListener {
public:
    // Null leaves the controller without a group manager.
    void setGroupManager(GroupManager* manager);
    void setCommentSelector(CommentSelector* selector);

    SlotResult onGroupManagerAction(GroupManagerActionSlotData data);

private:
    GroupManager* groupManager = nullptr;
    CommentSelector* commentSelector = nullptr;
};
