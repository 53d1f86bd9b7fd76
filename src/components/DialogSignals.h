// The action signals of the preference page and the group dialog.
#pragma once

#include "components/ActionObserveable.h"

// PreferencePanel: a button element clicked.
QV_ACTION_SIGNAL_CLASS(PreferencePanelActionObserveable, PreferencePanelActionSlotData,
    PreferencePanelAction, BUTTON_CLICKED);

// GroupEditDlg: confirmed with its jump flag set.
QV_ACTION_SIGNAL_CLASS(GroupEditDlgActionObserveable, GroupEditDlgActionSlotData,
    GroupEditDlgAction, JUMP_TO_GROUP);
