// The action signals of the tool bar.
#pragma once

#include "components/ActionObserveable.h"

// ToolBar.
QV_ACTION_SIGNAL_CLASS(ToolBarActionObserveable, ToolBarActionSlotData, ToolBarAction,
    ON_SEARCH_BUT, ON_MEMO_BUT, ICON_WIDTH_CHANGED);
