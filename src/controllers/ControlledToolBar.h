// What the tool bar controllers use of a tool bar (the horizontal one and its
// vertical twin alike): its signals, its icon width, its two switches and the
// export entries that follow the rest of the window. The tool bars implement
// it; the controllers live below them and never see their class.
#pragma once

#include "components/ToolBarSignals.h"

class ControlledToolBar {
public:
    virtual ~ControlledToolBar() = default;

    virtual ToolBarActionObserveable& getToolBarActions() = 0;
    // The width of its square icons from its last relayout.
    virtual double getIconWidth() const = 0;

    virtual bool isMemoButtonActive() const = 0;
    virtual void setMemoButtonActive(bool value) = 0;
    virtual bool isSearchButtonActive() const = 0;
    virtual void setSearchButtonActive(bool value) = 0;

    virtual void setExportCurrentViewEnabled(bool value) = 0;
    virtual void setExportDistributionEnabled(bool value) = 0;
};
