#include "gui/ExtendedMouseEvents.h"

#include "gui/DrawingUtils.h"

#include <wx/utils.h>

#include <algorithm>
#include <vector>

namespace {

// The one drag of the process and every live watcher; GUI thread only.
struct DragState {
    bool dragging = false;
    // The watcher where the running drag began; null when it was destroyed.
    ExtendedMouseEvents* origin = nullptr;
    std::vector<ExtendedMouseEvents*> watchers;
};

DragState& dragState()
{
    static DragState state;
    return state;
}

bool isLive(const ExtendedMouseEvents* watcher)
{
    const auto& watchers = dragState().watchers;
    return watcher && std::find(watchers.begin(), watchers.end(), watcher) != watchers.end();
}

// The mouse event at a point of the screen as the target window would have
// received it.
wxMouseEvent seenFrom(const wxMouseEvent& event, wxPoint onScreen, wxWindow* target)
{
    wxMouseEvent copy(event);
    if (target) {
        copy.SetPosition(target->ScreenToClient(onScreen));
        copy.SetId(target->GetId());
    }
    copy.SetEventObject(target);
    return copy;
}

} // namespace

ExtendedMouseEvents::ExtendedMouseEvents(wxWindow* window, ExtendedMouseEventObserver* givenObserver)
    : handlerWindow(window), observer(givenObserver), observerGiven(givenObserver != nullptr),
      clickTimer(this, clickTimerId)
{
    // A new watcher leaves a running drag alone: a label rebuilt while one of
    // its kind is dragged must not cancel the drag and lose its END_DRAG.
    dragState().watchers.push_back(this);
    if (window) {
        window->Bind(wxEVT_LEFT_DOWN, &ExtendedMouseEvents::onLeftDown, this);
        window->Bind(wxEVT_LEFT_UP, &ExtendedMouseEvents::onLeftUp, this);
        window->Bind(wxEVT_MOTION, &ExtendedMouseEvents::onMotion, this);
        window->Bind(wxEVT_LEAVE_WINDOW, &ExtendedMouseEvents::onLeaveWindow, this);
    }
    Bind(wxEVT_TIMER, &ExtendedMouseEvents::onClickTimer, this, clickTimerId);
}

ExtendedMouseEvents::~ExtendedMouseEvents()
{
    clickTimer.Stop();
    observer = nullptr;
    // The window may already be gone when it was destroyed before its observer
    // part; the weak reference then is null.
    if (wxWindow* window = handlerWindow.get()) {
        window->Unbind(wxEVT_LEFT_DOWN, &ExtendedMouseEvents::onLeftDown, this);
        window->Unbind(wxEVT_LEFT_UP, &ExtendedMouseEvents::onLeftUp, this);
        window->Unbind(wxEVT_MOTION, &ExtendedMouseEvents::onMotion, this);
        window->Unbind(wxEVT_LEAVE_WINDOW, &ExtendedMouseEvents::onLeaveWindow, this);
    }
    Unbind(wxEVT_TIMER, &ExtendedMouseEvents::onClickTimer, this, clickTimerId);
    handlerWindow = nullptr;
    DragState& state = dragState();
    std::erase(state.watchers, this);
    if (state.origin == this)
        state.origin = nullptr;
}

ExtendedMouseEventObserver* ExtendedMouseEvents::getObserver()
{
    if (observerGiven || observer)
        return observer;
    // A window that is still being built is no observer yet: try again later.
    if (wxWindow* window = handlerWindow.get())
        observer = dynamic_cast<ExtendedMouseEventObserver*>(window);
    return observer;
}

bool ExtendedMouseEvents::isDragging()
{
    return dragState().dragging;
}

void ExtendedMouseEvents::stopDragging()
{
    DragState& state = dragState();
    ExtendedMouseEvents* const origin = state.origin;
    const bool wasDragging = state.dragging;
    state.dragging = false;
    state.origin = nullptr;
    if (wasDragging && isLive(origin))
        if (ExtendedMouseEventObserver* originObserver = origin->getObserver())
            originObserver->notify(ExtendedMouseAction::END_DRAG);
}

ExtendedMouseEvents* ExtendedMouseEvents::findWatcher(wxWindow* window)
{
    for (; window; window = window->GetParent()) {
        for (ExtendedMouseEvents* watcher : dragState().watchers)
            if (watcher->handlerWindow.get() == window)
                return watcher;
        if (window->IsTopLevel())
            break;
    }
    return nullptr;
}

void ExtendedMouseEvents::fireClicks()
{
    clickTimer.Stop();
    const bool hadPress = pressed;
    const int count = clickCount;
    wxMouseEvent release(firstRelease);
    // The series is over before the observer hears of it: a click may destroy
    // this object (a label rebuilt by its own click).
    pressed = false;
    clickCount = 0;
    if (hadPress && count > 0)
        if (ExtendedMouseEventObserver* target = getObserver())
            target->onClick(count, release);
}

void ExtendedMouseEvents::onLeftDown(wxMouseEvent& event)
{
    // While a drag runs, the press belongs to it (its release will end it) and
    // the window's own handlers do not see it.
    if (dragState().dragging)
        return;
    pressed = true;
    pressPosition = event.GetPosition();
    event.Skip();
}

void ExtendedMouseEvents::onLeftUp(wxMouseEvent& event)
{
    event.Skip();
    DragState& state = dragState();
    if (state.dragging) {
        ExtendedMouseEvents* const origin = state.origin;
        state.dragging = false;
        state.origin = nullptr;
        const wxWindow* const receiver = handlerWindow.get();
        const wxPoint onScreen = receiver ? receiver->ClientToScreen(event.GetPosition()) : event.GetPosition();
        ExtendedMouseEvents* const target = releaseTarget();
        target->deliverDragEnd(event, onScreen);
        // The drag's own observer learns that it ended, also when it was
        // dropped elsewhere.
        if (origin != target && isLive(origin))
            origin->deliverDragEnd(event, onScreen);
        return;
    }
    if (pressed) {
        if (clickCount == 0)
            firstRelease = event;
        ++clickCount;
        clickTimer.StartOnce(clickSeriesMs);
    }
}

ExtendedMouseEvents* ExtendedMouseEvents::releaseTarget()
{
    ExtendedMouseEvents* under = findWatcher(wxFindWindowAtPoint(wxGetMousePosition()));
    return under ? under : this;
}

void ExtendedMouseEvents::deliverDragEnd(const wxMouseEvent& release, wxPoint onScreen)
{
    ExtendedMouseEventObserver* target = getObserver();
    if (!target)
        return;
    wxMouseEvent event = seenFrom(release, onScreen, handlerWindow.get());
    const std::weak_ptr<char> alive = lifetime;
    target->notify(ExtendedMouseAction::END_DRAG);
    if (!alive.expired() && getObserver())
        target->onDragEnd(event);
}

void ExtendedMouseEvents::beginDrag(wxMouseEvent& event)
{
    DragState& state = dragState();
    state.dragging = true;
    state.origin = this;
    const std::weak_ptr<char> alive = lifetime;
    fireClicks();
    if (alive.expired())
        return;
    if (ExtendedMouseEventObserver* target = getObserver()) {
        target->onDragStart(event);
        if (!alive.expired() && getObserver())
            target->notify(ExtendedMouseAction::BEGIN_DRAG);
    }
}

void ExtendedMouseEvents::onMotion(wxMouseEvent& event)
{
    event.Skip();
    ExtendedMouseEventObserver* const target = getObserver();
    if (event.ButtonIsDown(wxMOUSE_BTN_ANY)) {
        if (dragState().dragging) {
            if (target) {
                const std::weak_ptr<char> alive = lifetime;
                target->onDragging(event);
                if (!alive.expired() && getObserver())
                    target->notify(ExtendedMouseAction::ON_DRAG);
            }
        } else if (pressed && getDistance(pressPosition.x, pressPosition.y, event.GetX(), event.GetY()) >
                                  dragThreshold) {
            beginDrag(event);
        }
        return;
    }
    if (target)
        target->onMouseEvent(event);
}

void ExtendedMouseEvents::onLeaveWindow(wxMouseEvent& event)
{
    event.Skip();
    wxWindow* const window = handlerWindow.get();
    if (!window)
        return;
    // The pointer from the system: a leave event also comes when the pointer
    // only moved onto a child window, which is still inside.
    const wxRect onScreen(window->GetScreenPosition(), window->GetSize());
    if (onScreen.Contains(wxGetMousePosition()) || !pressed || dragState().dragging || !event.LeftIsDown())
        return;
    // The drag runs like one started by moving, so its release ends it with
    // END_DRAG as well.
    beginDrag(event);
}

void ExtendedMouseEvents::onClickTimer(wxTimerEvent&)
{
    fireClicks();
}

ExtendedMouseEventObserver::ExtendedMouseEventObserver(wxWindow* handlerWindow)
    : mouseEvents(std::make_unique<ExtendedMouseEvents>(handlerWindow, this))
{
}

ExtendedMouseEventObserver::~ExtendedMouseEventObserver() = default;

void ExtendedMouseEventObserver::releaseMouseEvents()
{
    mouseEvents.reset();
}

void ExtendedMouseEventObserver::stopDragging()
{
    if (mouseEvents)
        ExtendedMouseEvents::stopDragging();
}

bool ExtendedMouseEventObserver::isDragging() const
{
    return mouseEvents && ExtendedMouseEvents::isDragging();
}

bool ExtendedMouseEventObserver::isPressed() const
{
    return mouseEvents && mouseEvents->isPressed();
}

wxPoint ExtendedMouseEventObserver::getPressPosition() const
{
    return mouseEvents ? mouseEvents->getPressPosition() : wxPoint(0, 0);
}

void ExtendedMouseEventObserver::fireClicks()
{
    if (mouseEvents)
        mouseEvents->fireClicks();
}
