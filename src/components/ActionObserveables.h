// Every action signal class of the system: its action enumeration (numbered
// from 0, with its name text), the class the owner derives from, and its slot
// data type, which carries only the firing object. Owners fire through the
// class they mean, e.g. CodeManagerActionObserveable::notify(CodeManagerAction::CLICK_CODE),
// since an owner may derive from several of these classes. Each subsystem's
// signals have a header of their own; new code includes the one it needs.
#pragma once

#include "components/ControlSignals.h"
#include "components/DialogSignals.h"
#include "components/EditorSignals.h"
#include "components/FilterSignals.h"
#include "components/MainFrameSignals.h"
#include "components/ManagerSignals.h"
#include "components/TableSignals.h"
#include "components/ToolBarSignals.h"
#include "components/ViewSignals.h"
