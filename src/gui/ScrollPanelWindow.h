// The scrolled inner window of a scroll panel: it holds a long list of child
// windows and moves them under a fixed viewport. The toolkit's own scroll bars
// never show; the system's ScrollBar stands beside it, and the two keep each
// other in step (the bar posts drags as pixel positions, the window tells the
// bar every scroll).
//
// Laying out a long list is expensive, so with smart layout on, Layout only
// lays out when something that matters changed: the shown descendants, the
// width, the virtual height, or a pointer drag inside (a splitter resizing a
// child, say).
#pragma once

#include "components/ControlSignals.h"
#include "gui/GlobalEventCatcher.h"
#include "gui/Scrollable.h"

#include <wx/scrolwin.h>
#include <wx/weakref.h>

#include <vector>

class ScrollBar;

// A window that scrolling to the focused child must leave alone: a popup
// (the drop-down list) lying over a scrolled list implements it, so focusing
// inside it never moves the list below.
class FocusScrollExempt {
public:
    virtual ~FocusScrollExempt() = default;
};

class ScrollPanelWindow : public wxScrolledWindow,
                          public Scrollable,
                          public ScrollPanelWindowActionObserveable,
                          public GlobalEventCatcher {
public:
    ScrollPanelWindow(wxWindow* parent, ScrollBar* bar, wxWindowID id = wxID_ANY,
                      const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = wxVSCROLL | wxTAB_TRAVERSAL, const wxString& name = wxPanelNameStr);
    ~ScrollPanelWindow() override;

    ScrollBar* getScrollBar() const { return bar.get(); }

    // ---- Scrollable.
    wxSize getViewSize() override;
    // Also sets the bar's minimum drag interval from the content height.
    wxSize getContentSize() override;
    // Scrolls to the pixel position in whole scroll units, rounding down.
    void setScrollPosition(int pixels) override;

    // ---- Layout switches.
    // On: Layout compares before it lays out, and drags inside are tracked.
    void setSmartLayout(bool on);
    bool isSmartLayout() const { return smartLayout; }
    // The next Layout lays out without comparing.
    void setForcePlainLayout(bool force) { forcePlainLayout = force; }
    // setScrollPosition first lays the sizer out at the scrolled origin.
    void setLayoutOnScroll(bool on) { layoutOnScroll = on; }
    bool wasDraggedInside() const { return draggedInside; }

    bool Layout() override;
    void SetScrollbars(int pixelsPerUnitX, int pixelsPerUnitY, int noUnitsX, int noUnitsY, int xPos = 0,
                       int yPos = 0, bool noRefresh = false) override;
    void AdjustScrollbars() override;
    bool IsScrollbarShown(int orient) const override;

    bool catchGlobalEvent(wxEvent& event) override;

    // The shown descendants of a window, depth first in child order.
    static std::vector<wxWindow*> shownWindows(const wxWindow* window);

protected:
    void DoScroll(int x, int y) override;
    bool ShouldScrollToChildOnFocus(wxWindow* child) override;

private:
    // Pixels per vertical scroll unit; never 0, so positions always convert.
    int verticalRate() const;
    void updateScrollBar(int y);
    void onScrollBarEvent(wxCommandEvent& event);

    // A sibling that may go first: held weakly, and unbound from if it lives on.
    wxWeakRef<ScrollBar> bar;
    bool smartLayout = false;
    bool listStale = true;
    wxSize lastVirtualSize{-1, -1};
    wxSize lastClientSize{-1, -1};
    std::vector<wxWindow*> shown;
    bool draggedInside = false;
    bool forcePlainLayout = false;
    bool layoutOnScroll = false;
};
