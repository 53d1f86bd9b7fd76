// The action signals of the tables and their data.
#pragma once

#include "components/ActionObserveable.h"

// Table: a cell pinned by a click.
QV_ACTION_SIGNAL_CLASS(TableActionObserveable, TableActionSlotData, TableAction, CLICKED_ON_CELL);

// RelationalData, so every table data object: its cells brought up to date.
QV_ACTION_SIGNAL_CLASS(RelationalDataActionObserveable, RelationalDataActionSlotData,
    RelationalDataAction, ADDED, CHANGED, REMOVED);
