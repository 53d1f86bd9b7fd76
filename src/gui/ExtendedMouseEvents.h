// Click and drag detection. A window that must tell single, double and triple
// clicks apart, and clicks from drags, derives from ExtendedMouseEventObserver:
// its ExtendedMouseEvents watches the window's mouse events and calls it back
// with the size of a click series once the series is over, or with the start,
// the moves and the end of a drag. The drag steps are also fired as the
// observer's actions BEGIN_DRAG, ON_DRAG and END_DRAG, which other parts (the
// labels' tool popups) listen to.
//
// One drag runs at a time in the process: it starts when the pointer moves more
// than 10 pixels from the press point with a button down (or leaves the window
// with the left button down), and ends at the next left release on any watched
// window or at stopDragging. Every drag that began ends with END_DRAG on the
// observer where it began, while that observer lives.
//
// GTK grabs the pointer for the window that got the press, so the release of a
// drag comes to that window wherever the pointer is. The window really under
// the pointer is looked up at the release, and its watcher ends the drag there
// as the drop target.
#pragma once

#include "components/ControlSignals.h"

#include <wx/event.h>
#include <wx/timer.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <memory>

class ExtendedMouseEventObserver;

// Not a window: an event handler that binds to the watched window and owns the
// click timer.
class ExtendedMouseEvents : public wxEvtHandler {
public:
    static constexpr int clickTimerId = 218;
    // A click series ends this long after its last release.
    static constexpr int clickSeriesMs = 300;
    // A move farther than this (whole pixels, truncated) from the press starts a drag.
    static constexpr int dragThreshold = 10;

    // Watches the window's left press and release, motion and leaving. The
    // observer is called back; without one given, the window itself is taken
    // as observer when it is one. A drag already running goes on.
    // The toolkit calls the handlers bound last first: a press consumed during
    // a drag is kept from the window's event table and from handlers bound
    // before this object, not from those bound after it.
    explicit ExtendedMouseEvents(wxWindow* handlerWindow, ExtendedMouseEventObserver* observer = nullptr);
    ~ExtendedMouseEvents() override;
    ExtendedMouseEvents(const ExtendedMouseEvents&) = delete;
    ExtendedMouseEvents& operator=(const ExtendedMouseEvents&) = delete;

    // The observer given, or the handler window seen as observer (cached once
    // found); null without either.
    ExtendedMouseEventObserver* getObserver();
    wxWindow* getHandlerWindow() const { return handlerWindow; }

    // Ends the click series now: the observer gets the count of releases and
    // the first release, when there was a press; then the series starts anew.
    void fireClicks();
    bool isPressed() const { return pressed; }
    wxPoint getPressPosition() const { return pressPosition; }
    int getClickCount() const { return clickCount; }
    // The one-shot click timer; tests expire it instead of waiting.
    wxTimer& getClickTimer() { return clickTimer; }

    // The process-wide drag.
    static bool isDragging();
    // Ends a running drag without a release: the observer where it began gets
    // END_DRAG. Its drag end callback is left to the caller, which ends its
    // own drag itself.
    static void stopDragging();
    // The watcher of the window or of its nearest ancestor that has one.
    static ExtendedMouseEvents* findWatcher(wxWindow* window);

private:
    void onLeftDown(wxMouseEvent& event);
    void onLeftUp(wxMouseEvent& event);
    void onMotion(wxMouseEvent& event);
    void onLeaveWindow(wxMouseEvent& event);
    void onClickTimer(wxTimerEvent& event);

    // Marks the drag as running from here, delivers pending clicks, then
    // onDragStart and BEGIN_DRAG.
    void beginDrag(wxMouseEvent& event);
    // END_DRAG, then onDragEnd, with the release (at that point of the
    // screen) seen from this window.
    void deliverDragEnd(const wxMouseEvent& release, wxPoint onScreen);
    // The watcher under the pointer at a release, else this one.
    ExtendedMouseEvents* releaseTarget();

    wxWeakRef<wxWindow> handlerWindow;
    ExtendedMouseEventObserver* observer = nullptr;
    bool observerGiven = false;
    wxPoint pressPosition{0, 0};
    bool pressed = false;
    int clickCount = 0;
    wxMouseEvent firstRelease;
    wxTimer clickTimer;
    // Callbacks may destroy this object; code after them checks it lives.
    std::shared_ptr<char> lifetime = std::make_shared<char>();
};

class ExtendedMouseEventObserver : public ExtendedMouseActionObserveable {
public:
    // Watches the handler window (normally the observer's own window) for it.
    explicit ExtendedMouseEventObserver(wxWindow* handlerWindow);
    ~ExtendedMouseEventObserver() override;

    // No callbacks from now on; derived windows call it first when they are
    // destroyed, before their own parts are gone.
    void releaseMouseEvents();
    // Ends a running drag (see ExtendedMouseEvents::stopDragging); nothing
    // after releaseMouseEvents.
    void stopDragging();
    bool isDragging() const;
    bool isPressed() const;
    // (0, 0) after releaseMouseEvents.
    wxPoint getPressPosition() const;
    void fireClicks();
    ExtendedMouseEvents* getMouseEvents() const { return mouseEvents.get(); }

    // The number of clicks of a series (1, 2, 3...) with the series' first release.
    virtual void onClick(int clickCount, wxMouseEvent& firstRelease) = 0;
    virtual void onDragStart(wxMouseEvent& event) = 0;
    virtual void onDragging(wxMouseEvent& event) = 0;
    virtual void onDragEnd(wxMouseEvent& event) = 0;
    // A move with no button down.
    virtual void onMouseEvent(wxMouseEvent& event) = 0;

private:
    std::unique_ptr<ExtendedMouseEvents> mouseEvents;
};
