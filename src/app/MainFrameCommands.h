// The main window's commands: the handlers of the action table's rows
// (base/ActionTable.h) as the main window runs them.
#pragma once

#include "base/ActionTable.h"

#include <vector>

// The ids of the rows the main window's tools have a handler for.
std::vector<int> windowHandledActions();

