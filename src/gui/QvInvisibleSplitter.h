// A resize grip without a window between two groups of windows: it watches
// the application-wide mouse events, shows the resize cursor where the pointer
// lies within a few pixels of the boundary, and on a drag sets the sizes and
// minimum sizes of both sides and lays out the sizers that hold them.
//
// The windows are held weakly: a side window destroyed while the splitter is
// active drops out, so nothing ever touches a freed window. The same goes for
// a sizer whose window is destroyed.
#pragma once

#include "gui/GlobalEventCatcher.h"
#include "gui/PPISupport.h"

#include <wx/gdicmn.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <map>
#include <vector>

class wxMouseEvent;
class wxSizer;

// The limits of a drag along the split axis.
struct SplitLimits {
    int firstMinimum = 0;
    bool firstCollapsible = false;
    int secondMinimum = 10;
    bool secondCollapsible = false;
};

// New sizes of the side windows for a pointer moved `distance` pixels toward
// the first side (negative: toward the second). `firstStart`/`secondStart` are
// the sizes at the drag start, `total` the current size of both sides' first
// windows together. With `apply` an offset stopped by a limit carries on to
// the windows that follow, as it does when the sizes are applied.
struct SplitSizes {
    std::vector<int> first;
    std::vector<int> second;
};
SplitSizes computeSplitSizes(int distance, const std::vector<int>& firstStart, const std::vector<int>& secondStart,
                             int total, const SplitLimits& limits, bool apply);

class QvInvisibleSplitter : public GlobalEventCatcher, public PPISupport {
public:
    // wxVERTICAL: the sides lie left and right of a vertical boundary (sizes
    // are widths); wxHORIZONTAL: above and below. Anything else is inert.
    QvInvisibleSplitter(int orientation, bool liveResize = true);
    ~QvInvisibleSplitter() override;

    bool isActive() const { return active; }
    bool isDragging() const { return dragging; }
    bool isResizedByUser() const { return resizedByUser; }
    bool isOverGripNow() const { return overGrip; }

    void setActive(bool value);
    void addFirstWindow(wxWindow* window);
    void addSecondWindow(wxWindow* window);
    // Painted double-buffered while a drag runs.
    void addBufferedWindow(wxWindow* window);
    void addLayoutSizer(wxSizer* sizer);
    void setFreezeWindowId(int id) { freezeWindowId = id; }
    void setFirstGrip(const BaseSize<int>& value) { bindInt(firstGrip, value); }
    void setSecondGrip(const BaseSize<int>& value) { bindInt(secondGrip, value); }
    void setFirstMinimum(const BaseSize<int>& value, bool collapsible);
    void setSecondMinimum(const BaseSize<int>& value, bool collapsible);
    // Applied at the next rescale while the user has not resized.
    void setFirstInitialSize(const BaseSize<int>& value) { bindInt(firstInitialSize, value); }
    void setSecondInitialSize(const BaseSize<int>& value) { bindInt(secondInitialSize, value); }

    // The main window's factor, as the splitter has no window of its own.
    double getScale() override;
    bool catchGlobalEvent(wxEvent& event) override;

    // Whether the screen point lies in the grip area.
    bool isOverGrip(const wxPoint& screen) const;

protected:
    void afterRescale() override;

private:
    struct Target {
        wxWeakRef<wxWindow> window;
        int size;
    };
    struct LayoutSizer {
        wxSizer* sizer;
        // The sizer lives as long as this window.
        wxWeakRef<wxWindow> owner;
    };

    bool isSplitting() const { return orientation == wxVERTICAL || orientation == wxHORIZONTAL; }
    int along(const wxPoint& point) const { return orientation == wxVERTICAL ? point.x : point.y; }
    int along(const wxSize& size) const { return orientation == wxVERTICAL ? size.x : size.y; }
    wxSize sizeAlong(int value) const { return orientation == wxVERTICAL ? wxSize(value, -1) : wxSize(-1, value); }
    void registerCatchers();
    void addSideWindow(std::vector<wxWeakRef<wxWindow>>& side, wxWindow* window);
    void updateCursor();
    void setDragging(bool value, const wxPoint& screen);
    void dragTo(const wxPoint& screen, bool apply);
    void applySizes(const std::vector<Target>& targets);
    void applyInitialSize();
    void dropDestroyed();

    bool active = true;
    bool dragging = false;
    bool cursorShown = false;
    int orientation;
    int* firstGrip;
    int* secondGrip;
    int* firstMinimum;
    bool firstCollapsible = false;
    int* secondMinimum;
    bool secondCollapsible = false;
    int* secondInitialSize;
    int* firstInitialSize;
    bool resizedByUser = false;
    int freezeWindowId = -1;
    bool liveResize;
    std::vector<wxWeakRef<wxWindow>> firstWindows;
    std::vector<wxWeakRef<wxWindow>> secondWindows;
    std::vector<LayoutSizer> layoutSizers;
    wxPoint dragStart{-1, -1};
    std::map<const wxWindow*, int> startSizes;
    bool overGrip = false;
    std::vector<wxWeakRef<wxWindow>> bufferedWindows;
};
