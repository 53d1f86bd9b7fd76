// Keeps the icons of buttons that live outside the tool bars (the search
// bars' buttons) as large as the tool bars' own icons.
#pragma once

#include "components/ToolBarSignals.h"
#include "gui/QvButton.h"

#include <wx/weakref.h>

#include <vector>

class ControlledToolBar;

class ToolBarButtonController : public ActionListener {
public:
    static ToolBarButtonController* getInstance();

    // The button's icon follows the tool bars from now on; the button may be
    // destroyed at any time (it is held weakly, and its entry stays empty).
    void addButton(QvButton* button);
    // A tool bar announced a new icon width: every subscribed button that
    // still exists gets a square icon of that width (truncated). The tool
    // bars' ICON_WIDTH_CHANGED action reaches this once the tool bars exist.
    void applyIconWidth(double iconWidth);
    // Both tool bars call it: the last icon width either announces wins.
    void setToolBar(ControlledToolBar* toolBar);
    SlotResult onToolBarAction(ToolBarActionSlotData data);

    size_t getEntryCount() const { return buttons.size(); }

private:
    ToolBarButtonController() = default;

    std::vector<wxWeakRef<QvButton>> buttons;
};
