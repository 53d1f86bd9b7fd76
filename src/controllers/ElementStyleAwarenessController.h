// Derives the element style 0, 1 or 2 from the main window's width breakpoint,
// its scale factor and the preference SPACE_SAVING_MODE, and hands a new style
// to every registered element (the font table first).
#pragma once

#include "base/PreferenceManager.h"
#include "controllers/AdaptiveWindows.h"
#include "gui/BreakpointAwareness.h"

#include <wx/weakref.h>

class ElementStyleAwarenessController : public BreakpointAwareness, public PreferenceObserver {
public:
    static ElementStyleAwarenessController& getInstance();

    int getElementStyle() const;
    int getWidthBreakpoint() const { return widthBreakpoint; }

    // Also listens to SPACE_SAVING_MODE of the preference store published by
    // then, should start-up have replaced the store since.
    void setMainFrame(AdaptiveMainFrame* frame);
    void setToolBar(AdaptiveToolBar* toolBar);

    // 0 up to trunc(1200 * s), 2 above trunc(1500 * s), else 1; s is the main
    // window's scale factor.
    int computeElementStyle(int breakpoint) const;
    // Tells the preference's observers whether SPACE_SAVING_MODE can take
    // effect at this width, then, when the style (0 while the preference is on)
    // differs or force is set, hands (style, cause) to every element. With
    // cause SPACE_SAVING_MODE_SET each parent window of a window element gets
    // one posted size event afterwards, so it lays out once.
    void applyElementStyle(int cause, bool force);

    void onBreakpointChanged(const BreakpointChange& change) override;
    void preferenceChanged(const wxString& key, PreferenceChange kind) override;

private:
    ElementStyleAwarenessController();
    void listenToPreferences();
    AdaptiveMainFrame* liveFrame() const { return frameWindow ? frame : nullptr; }

    AdaptiveMainFrame* frame = nullptr;
    wxWeakRef<wxWindow> frameWindow;
    AdaptiveToolBar* toolBar = nullptr;
    // A tool bar that is a window is tracked, so a destroyed one is not called.
    wxWeakRef<wxWindow> toolBarWindow;
    bool toolBarIsWindow = false;
    int widthBreakpoint = 0;
};
