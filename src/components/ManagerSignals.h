// The action signals of the code, group, member and text managers.
#pragma once

#include "components/ActionObserveable.h"

// CodeManager; CLICK_CODE breaks when the click assigned the code.
QV_ACTION_SIGNAL_CLASS(CodeManagerActionObserveable, CodeManagerActionSlotData, CodeManagerAction,
    SELECT_CODE, CLICK_CODE, OPEN_CODE, NEW_CODE);

// GroupManager.
QV_ACTION_SIGNAL_CLASS(GroupManagerActionObserveable, GroupManagerActionSlotData,
    GroupManagerAction, SELECT_GROUP, CLICK_GROUP, OPEN_GROUP, NEW_GROUP);

// GroupMemberManager.
QV_ACTION_SIGNAL_CLASS(GroupMemberManagerActionObserveable, GroupMemberManagerActionSlotData,
    GroupMemberManagerAction, CHANGE_MEMBER, CHANGE_GROUP, ACTIVATE_MANAGER, DEACTIVATE_MANAGER);

// TextManager.
QV_ACTION_SIGNAL_CLASS(TextManagerActionObserveable, TextManagerActionSlotData, TextManagerAction,
    SELECT_TEXT, OPEN_TEXT, RESET);
