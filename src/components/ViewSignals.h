// The action signals of the view selector.
#pragma once

#include "components/ActionObserveable.h"

// ViewSelector: another view chosen.
QV_ACTION_SIGNAL_CLASS(ViewSelectorActionObserveable, ViewSelectorActionSlotData,
    ViewSelectorAction, VIEW_SELECTED);
