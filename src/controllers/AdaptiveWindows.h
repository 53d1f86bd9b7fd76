// What the breakpoint and element style controllers use of the main window and
// of its horizontal tool bar. The main window implements AdaptiveMainFrame;
// tests use a small window of their own.
#pragma once

#include "components/MainFrameSignals.h"

#include <wx/gdicmn.h>

class wxWindow;

class AdaptiveMainFrame {
public:
    virtual ~AdaptiveMainFrame() = default;
    // The window itself: refreshed after breakpoint changes, frozen while it
    // lays out again; the controllers track its lifetime through it.
    virtual wxWindow* getFrameWindow() = 0;
    // Its signals; SIZE_CHANGED and PPI_CHANGED drive the breakpoints.
    virtual MainFrameActionObserveable& getFrameActions() = 0;
    // Its outer size (not the client size).
    virtual wxSize getOuterSize() = 0;
    // Its scale factor, which moves the element style thresholds.
    virtual double getFrameScale() = 0;
    // Lays the whole window out again.
    virtual void relayout() = 0;
};

class AdaptiveToolBar {
public:
    virtual ~AdaptiveToolBar() = default;
    // Recomputes the width of its icons after an element style change.
    virtual void updateIconWidth() = 0;
};
