// Classifies the main window's outer width and height into fixed breakpoints
// and tells every BreakpointAwareness object when the class of the width or
// the height changes, or unconditionally after a change of resolution.
#pragma once

#include "components/MainFrameSignals.h"
#include "controllers/AdaptiveWindows.h"

#include <wx/weakref.h>

#include <span>

class MainFrameBreakpointController : public ActionListener {
public:
    static MainFrameBreakpointController& getInstance();

    // Follows this main window's SIZE_CHANGED (unforced) and PPI_CHANGED
    // (forced) from now on, compared with no earlier size; null lets go.
    void setMainFrame(AdaptiveMainFrame* frame);
    SlotResult onSizeChanged(MainFrameActionSlotData data);
    SlotResult onPpiChanged(MainFrameActionSlotData data);

    // Reads the outer size; when a width or height class changed, or when
    // forced, hands one BreakpointChange to every registered object in
    // registration order, setting its value before and its breakpoint after
    // the call. Then keeps the size for the next comparison.
    void update(bool force);

    // The largest entry of the ascending list not greater than value (the first
    // entry below all).
    static int findBreakpoint(std::span<const int> breakpoints, int value);
    // The nominal screen width or height of a breakpoint.
    static double getWidthValue(int breakpoint);
    static double getHeightValue(int breakpoint);

private:
    MainFrameBreakpointController() = default;
    AdaptiveMainFrame* liveFrame() const { return frameWindow ? frame : nullptr; }

    AdaptiveMainFrame* frame = nullptr;
    wxWeakRef<wxWindow> frameWindow;
    int lastWidth = -1;
    int lastHeight = -1;
};
