// The action signals of the main window.
#pragma once

#include "components/ActionObserveable.h"

// MainFrame.
QV_ACTION_SIGNAL_CLASS(MainFrameActionObserveable, MainFrameActionSlotData, MainFrameAction,
    PROJECT_PATH_CHANGED, PROJECT_PATH_CHANGED_AFTER_RECOVER, SIZE_CHANGED, PPI_CHANGED);
