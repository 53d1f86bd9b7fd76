// The system's own scroll bar: a thin owner-drawn panel beside the window it
// scrolls (its target, a Scrollable). It draws a flat track and a thumb, and
// scrolls by thumb drags, presses on the track, the mouse wheel anywhere over
// its target and automatically while a left-button drag goes beyond the
// target's edges.
//
// The bar never moves its target itself: every change of its position is
// posted as a wxEVT_SCROLLBAR event (position in pixels, the bar as event
// object) to the bar's own handler; it reaches the bar's owner as a command
// event, and the owner moves the target.
//
// Wheel events are routed through process-wide window lists, one per
// orientation: a bar takes a wheel event only when the window under the
// pointer among the listed ones is the bar or its target, so a dialog listed
// with registerWindow keeps the bars below it from scrolling.
#pragma once

#include "gui/DrawingSupport.h"
#include "gui/GlobalEventCatcher.h"
#include "gui/PPISupport.h"

#include <wx/panel.h>
#include <wx/timer.h>

class Scrollable;
class wxMouseEvent;

class ScrollBar : public wxPanel, public GlobalEventCatcher, public PPISupport, public DrawingSupport {
public:
    // Flags of scrollTo.
    static constexpr int SCROLL_PLAIN = 1;
    static constexpr int SCROLL_CENTRE = 2;   // centre the position in the view
    static constexpr int SCROLL_END = 4;      // make the position the end of the view
    static constexpr int SCROLL_IF_HIDDEN = 8; // nothing when the position is visible

    // Timer ids, bound by id on the bar.
    static constexpr int AUTO_SCROLL_TIMER = 1;
    static constexpr int HIDE_TIMER = 2;

    // The shortest thumb drawn, in pixels (not scaled).
    static constexpr int MIN_THUMB_LENGTH = 32;

    ScrollBar(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
              const wxSize& size = wxDefaultSize);
    // Leaves every window list, so a bar whose owner forgot unregisterBar is
    // never asked about after it is gone.
    ~ScrollBar() override;

    // ---- Reading.
    int getPosition() const { return position; }
    Scrollable* getScrollable() const { return liveTarget(); }
    bool isVertical() const { return vertical; }
    bool isThumbShown() const { return thumbShownNow; }
    bool isBarShown() const { return IsShown(); }
    // V < C.
    bool contentExceedsView();
    // C along the bar's axis, also remembered; 0 without a target.
    int getContentLength();
    int getViewLength();
    wxRect getTrackRect() const { return trackRect; }
    wxRect getThumbRect() const { return thumbRect; }
    BaseSize<int> getThickness() const { return getBinding(thickness); }
    int getThicknessPixels() const { return *thickness; }

    // ---- Attaching and scrolling.
    // Attaches the bar to its target (null detaches) and registers it for the
    // wheel and for presses over the target.
    void setScrollable(Scrollable* scrollable, bool isVertical);
    // Clamps to 0 ... C - V and posts the new position when it changed.
    void scrollTo(int pos, int flags);
    void scrollBy(int delta) { scrollTo(position + delta, SCROLL_PLAIN); }
    void scrollToStart() { scrollTo(0, SCROLL_PLAIN); }
    // Mirrors a position the target took by itself: no clamping, no event.
    void setPosition(int pos);
    // Keeps the view at the same fraction of the content after C changed.
    void onContentResized();
    // With automatic showing, shows the bar exactly when the content exceeds
    // the view.
    void updateShown();
    // The content position shown at the centre of the view when the thumb's
    // centre is at this point (bar coordinates).
    int positionFromPointer(const wxPoint& point);

    // ---- Settings; they take effect at their next use.
    void setAutoShowDisabled(bool disabled) { autoShowDisabled = disabled; }
    void setAlignment(int value) { alignment = value; }
    void setWheelStep(int step) { wheelStep = step; }
    void setColour(const wxColour& value) { colour = value; }
    void setDragInterval(int milliseconds) { dragInterval = milliseconds; }
    void setMinDragInterval(int milliseconds) { setDragInterval(milliseconds); }
    int getDragInterval() const { return dragInterval; }
    void setDeferredWheel(bool deferred) { deferWheel = deferred; }
    void setThumbAlwaysShown(bool shown);
    void setThumbHidden(bool hidden);
    void flashThumb();
    void setThickness(const BaseSize<int>& bar, const BaseSize<int>& thumb);
    void setThickness(int bar, int thumb);
    void setInsetTop(const BaseSize<int>& value) { bindInt(insetTop, value); }
    void setInsetBottom(const BaseSize<int>& value) { bindInt(insetBottom, value); }
    void setInsetTopBottom(const BaseSize<int>& value);
    void setInsetLeft(const BaseSize<int>& value) { bindInt(insetLeft, value); }
    void setInsetRight(const BaseSize<int>& value) { bindInt(insetRight, value); }
    void setInsetLeftRight(const BaseSize<int>& value);

    // ---- Wheel routing lists.
    void registerBar();
    void unregisterBar();
    static void registerWindow(wxWindow* window);
    static void unregisterWindow(wxWindow* window);
    // Whether this bar takes a wheel event at this screen point.
    bool ownsPointer(const wxPoint& screenPoint);

    // ---- Toolkit.
    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusRecursively() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }

    void draw() override;
    bool catchGlobalEvent(wxEvent& event) override;
    // Turns a wheel event into a scroll; false when it took the event.
    bool handleWheel(wxMouseEvent& event);
    // Recomputes the track from the bar's size and alignment.
    void layoutTrack();
    // Computes where the thumb goes (drawing does this before it draws).
    void layoutThumb();

protected:
    void afterRescale() override;
    virtual void onIdle(wxIdleEvent& event);
    // The global pointer position; tests put the pointer where they need it.
    virtual wxPoint getPointerPosition() const;

private:
    void onSize(wxSizeEvent& event);
    void onLeftDown(wxMouseEvent& event);
    void onLeftUp(wxMouseEvent& event);
    void onMotion(wxMouseEvent& event);
    void onTimer(wxTimerEvent& event);
    void onAutoScroll();
    void stopThumbDrag();
    void postPosition();
    void repaintNow();
    // Along the bar's axis.
    int axisOf(const wxPoint& point) const { return vertical ? point.y : point.x; }
    int trackLength() const { return vertical ? trackRect.height : trackRect.width; }
    wxWindow* targetWindow() const;
    Scrollable* liveTarget() const;

    int position = 0;
    wxRect trackRect;
    double virtualTrackLength = 0;
    long lastDragMotionTime = 0;
    int dragInterval = 0;
    bool deferWheel = true;
    int pendingWheel = 0;
    bool wheelPending = false;
    Scrollable* target = nullptr;
    wxWeakRef<wxWindow> targetRef;
    bool targetIsWindow = false;
    bool vertical = true;
    bool thumbAlwaysShown = true;
    bool thumbHidden = false;
    bool thumbShownNow = true;
    wxTimer hideTimer;
    int lastContentLength = 0;
    wxRect thumbRect{-1, -1, -1, -1};
    int grabOffset = 0;
    bool draggingThumb = false;
    bool autoScrollArmed = false;
    wxPoint dragStart = wxDefaultPosition;
    wxTimer autoScrollTimer;
    wxColour colour;
    int* insetTop;
    int* insetBottom;
    int* insetLeft;
    int* insetRight;
    int alignment = wxALIGN_CENTER;
    int wheelStep = 10;
    int wheelRemainder = 0;
    int* thickness;
    int* thumbThickness;
    bool autoShowDisabled = true;
};
