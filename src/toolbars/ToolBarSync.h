// Keeps the vertical tool bar's buttons as large as the horizontal bar's,
// after each of its size changes.
#pragma once

#include "components/ToolBarSignals.h"

#include <wx/weakref.h>

class ToolBar;
class VerticalToolBar;

class ToolBarSync : public ActionListener {
public:
    // Both bars are held weakly: either may go first.
    ToolBarSync(ToolBar* horizontal, VerticalToolBar* vertical);

    SlotResult onIconWidthChanged(ToolBarActionSlotData data);

private:
    wxWeakRef<ToolBar> horizontal;
    wxWeakRef<VerticalToolBar> vertical;
};
