/*
 * Scrolls a Scrollable along one axis and paints the track and thumb showing the place. Presses,
 * drags, wheel turns and auto-scroll ticks lead to scrollTo, which limits the position, repaints
 * and queues a wxEVT_SCROLLBAR; moving the content is left to the receiver. layoutThumb, run by
 * draw and by a press on the bar, leaves the virtualTrackLength needed to turn a pointer place
 * into a content position. Window lists shared by the bars decide whose wheel turn or press it is.
 * setScrollable comes first: without a live target the lengths are 0 and scrollTo does nothing.
 */
#include "gui/ScrollBar.h"

#include "gui/Scrollable.h"

#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

// The windows that take part in wheel routing, per orientation (true:
// vertical). Weak references: a listed window that is destroyed without
// leaving the list is skipped, never touched. GUI thread only.
using WindowList = std::vector<wxWeakRef<wxWindow>>;

// One map shared by the bars and built at first use; operator[] on it creates a missing
// orientation's list.
std::map<bool, WindowList>& windowLists()
{
    static std::map<bool, WindowList> lists;
    return lists;
}

bool isListed(const WindowList& list, const wxWindow* window)
{
    return std::any_of(list.begin(), list.end(), [window](const wxWeakRef<wxWindow>& entry) {
        return entry.get() == window;
    });
}

// Also drops entries whose window is already destroyed, and each duplicate of the given one, so a
// window registered twice needs one removal.
void removeFrom(WindowList& list, const wxWindow* window)
{
    std::erase_if(list, [window](const wxWeakRef<wxWindow>& entry) {
        return entry.get() == window || entry.get() == nullptr;
    });
}

wxFrame* nearestFrame(wxWindow* window)
{
    for (; window; window = window->GetParent())
        if (auto* frame = dynamic_cast<wxFrame*>(window))
            return frame;
    return nullptr;
}

// Shown, with every ancestor up to and including its nearest frame shown; a
// window outside any frame does not count.
bool isShownInFrame(wxWindow* window)
{
    for (; window; window = window->GetParent()) {
        if (!window->IsShown())
            return false;
        if (dynamic_cast<wxFrame*>(window))
            return true;
    }
    return false;
}

wxRect screenRect(const wxWindow* window)
{
    return wxRect(window->GetScreenPosition(), window->GetSize());
}

// Thumb colours for a bar without a colour of its own; the slightly darker one keeps the thumb
// visible on pure white.
const wxColour defaultThumbOnWhite(237, 237, 237);
const wxColour defaultThumb(245, 245, 247);

// How long a thumb shown by itself stays visible.
constexpr int thumbFlashMs = 2000;
// Auto-scrolling: the first and the longest step delay, and the shortest.
constexpr int autoScrollDelayMs = 200;
constexpr int autoScrollMinDelayMs = 50;

} // namespace

ScrollBar::ScrollBar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL | wxBORDER_NONE),
      PPISupport(this),
      DrawingSupport(this),
      hideTimer(this, HIDE_TIMER),
      autoScrollTimer(this, AUTO_SCROLL_TIMER)
{
    insetTop = createScaledInt(BaseSize<int>(0));
    insetBottom = createScaledInt(BaseSize<int>(0));
    insetLeft = createScaledInt(BaseSize<int>(0));
    insetRight = createScaledInt(BaseSize<int>(0));
    thickness = createScaledInt(BaseSize<int>(24));
    thumbThickness = createScaledInt(BaseSize<int>(8).setStyle0(6));
    SetCursor(wxCursor(wxCURSOR_ARROW));

    // No erasing: draw() paints every pixel.
    Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
    Bind(wxEVT_SIZE, &ScrollBar::onSize, this);
    Bind(wxEVT_LEFT_DOWN, &ScrollBar::onLeftDown, this);
    Bind(wxEVT_LEFT_UP, &ScrollBar::onLeftUp, this);
    Bind(wxEVT_MOTION, &ScrollBar::onMotion, this);
    // The toolkit asserts when a window that captured the mouse does not handle this event, so
    // even an empty handler is needed.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [](wxMouseCaptureLostEvent&) {});
    // Both timers share one handler, which tells them apart by their id.
    Bind(wxEVT_TIMER, &ScrollBar::onTimer, this, AUTO_SCROLL_TIMER);
    Bind(wxEVT_TIMER, &ScrollBar::onTimer, this, HIDE_TIMER);
    Bind(wxEVT_IDLE, &ScrollBar::onIdle, this);
    rescale();
}

ScrollBar::~ScrollBar()
{
    hideTimer.Stop();
    autoScrollTimer.Stop();
    // The toolkit does not allow a window to be destroyed while it still holds the mouse capture.
    if (HasCapture())
        ReleaseMouse();
    unregisterFromAll(this);
    if (wxWindow* window = targetWindow()) {
        auto found = windowLists().find(vertical);
        if (found != windowLists().end())
            removeFrom(found->second, window);
    }
    unregisterBar();
}

wxWindow* ScrollBar::targetWindow() const
{
    return targetRef.get();
}

// The flag tells a target that never was a window, whose reference is empty from the start, from a
// window that has since been destroyed. The end of a non-window target cannot be noticed here, so
// such a target must outlive its use by the bar.
Scrollable* ScrollBar::liveTarget() const
{
    // A target window destroyed before the bar is no target any more.
    return targetIsWindow && !targetRef ? nullptr : target;
}

// In screen coordinates, the same as the rectangles ownsPointer compares it with.
wxPoint ScrollBar::getPointerPosition() const
{
    return wxGetMousePosition();
}

// ---- Sizes.

int ScrollBar::getContentLength()
{
    if (!liveTarget())
        return 0;
    const wxSize content = liveTarget()->getContentSize();
    // Each reading with a live target replaces the remembered length, which onContentResized takes
    // as the old one.
    lastContentLength = vertical ? content.y : content.x;
    return lastContentLength;
}

int ScrollBar::getViewLength()
{
    if (!liveTarget())
        return 0;
    const wxSize view = liveTarget()->getViewSize();
    return vertical ? view.y : view.x;
}

bool ScrollBar::contentExceedsView()
{
    return liveTarget() && getViewLength() < getContentLength();
}

// ---- Attaching.

void ScrollBar::setScrollable(Scrollable* scrollable, bool isVertical)
{
    // Casts across from the interface to the window behind it. A null or non-window scrollable
    // gives null and is not listed, so ownsPointer can then match just the bar itself.
    if (auto* window = dynamic_cast<wxWindow*>(scrollable)) {
        WindowList& list = windowLists()[isVertical];
        if (!isListed(list, window))
            list.emplace_back(window);
    }
    target = scrollable;
    targetRef = dynamic_cast<wxWindow*>(scrollable);
    targetIsWindow = targetRef.get() != nullptr;
    const bool turned = vertical != isVertical;
    vertical = isVertical;
    // The thickness now applies to the other axis, so the sizes have to be set anew.
    if (turned)
        rescale();
    // Wheel turns and presses over the target do not reach the bar as its own events; they come
    // through catchGlobalEvent.
    registerCatcher(this, wxEVT_MOUSEWHEEL, false);
    registerCatcher(this, wxEVT_LEFT_DOWN, false);
}

// Lists the bar under its current orientation, so the orientation has to be set before. Removal
// searches both lists and does not depend on it.
void ScrollBar::registerBar()
{
    windowLists()[vertical].emplace_back(this);
}

void ScrollBar::unregisterBar()
{
    for (auto& [orientation, list] : windowLists())
        removeFrom(list, this);
}

void ScrollBar::registerWindow(wxWindow* window)
{
    windowLists()[true].emplace_back(window);
    windowLists()[false].emplace_back(window);
}

void ScrollBar::unregisterWindow(wxWindow* window)
{
    for (auto& [orientation, list] : windowLists())
        removeFrom(list, window);
}

// Tells whether a wheel turn or press at this point is meant for this bar: the point must lie on
// the bar or on its target window. A single listed window under the point decides alone.
bool ScrollBar::ownsPointer(const wxPoint& screenPoint)
{
    wxWindow* own = targetWindow();
    std::vector<wxWindow*> candidates;
    for (const wxWeakRef<wxWindow>& entry : windowLists()[vertical]) {
        wxWindow* window = entry.get();
        if (window && isShownInFrame(window) && screenRect(window).Contains(screenPoint))
            candidates.push_back(window);
    }
    if (candidates.empty())
        return false;
    if (candidates.size() == 1)
        return candidates.front() == this || (own && candidates.front() == own);
    // Windows of overlapping frames can share the point. The frame of the window really found
    // there decides: with one target in a rear frame and another in the frame above it, just the
    // upper one's bar answers true. Nested targets in the same frame can both answer true. When no
    // window is found, the frame is null and no candidate matches, as each of them has a frame.
    wxFrame* frame = nearestFrame(wxFindWindowAtPoint(screenPoint));
    return std::any_of(candidates.begin(), candidates.end(), [&](wxWindow* window) {
        return (window == this || (own && window == own)) && nearestFrame(window) == frame;
    });
}

// ---- Scrolling.

void ScrollBar::scrollTo(int pos, int flags)
{
    if (!liveTarget())
        return;
    const int view = getViewLength();
    const int content = getContentLength();
    // A position already in view, both edges included, causes no movement.
    if ((flags & SCROLL_IF_HIDDEN) && position <= pos && pos <= position + view)
        return;
    // By default pos becomes the first visible unit; SCROLL_CENTRE puts it in the middle of the
    // view and SCROLL_END at its end.
    int start = pos;
    int end = pos + view;
    if (flags & SCROLL_CENTRE) {
        start = pos - view / 2;
        end = start + view;
    } else if (flags & SCROLL_END) {
        start = pos - view;
        end = pos;
    }
    // Stops at the end of the content: with content 1000, view 200 and pos 950, the end would be
    // 1150, so the start becomes 800. Content shorter than the view gives a negative start, which
    // the next step raises to 0.
    if (end > content)
        start = content - view;
    const int newPosition = std::max(start, 0);
    // An unchanged position ends here, without repaint or event, so repeated calls with the same
    // place cost little and notify nobody.
    if (newPosition == position || newPosition > content)
        return;
    position = newPosition;
    if (!thumbAlwaysShown) {
        thumbShownNow = true;
        hideTimer.StartOnce(thumbFlashMs);
    }
    repaintNow();
    postPosition();
}

void ScrollBar::postPosition()
{
    // Queued, so the receiver runs after the current handler, and several quick moves give several
    // events with their own positions. The orientation is passed as 0; receivers tell bars apart
    // by id or event object.
    wxScrollEvent event(wxEVT_SCROLLBAR, GetId(), position, 0);
    event.SetEventObject(this);
    wxPostEvent(GetEventHandler(), event);
}

void ScrollBar::repaintNow()
{
    // Refresh only marks the bar as dirty; Update paints it at once, so the thumb keeps up with a
    // drag while more input is waiting.
    Refresh();
    // A frozen window paints when it thaws: one layout of it moves the bar
    // several times.
    if (IsShownOnScreen() && !IsFrozen())
        Update();
}

// Takes the value as it is, without limiting it to the content, and posts no event, unlike
// scrollTo.
void ScrollBar::setPosition(int pos)
{
    position = pos;
    flashThumb();
    repaintNow();
}

void ScrollBar::onContentResized()
{
    // Has to be read before getContentLength, which overwrites it.
    const int old = lastContentLength;
    const int content = getContentLength();
    if (old == content)
        return;
    // Keeps the relative place: position 300 in 1000 becomes 450 when the content grows to 1500.
    // The product is formed in 64 bits because it can exceed an int, and an old length of 0 must
    // not become the divisor. scrollTo then limits the result to the new end.
    const int kept = (position <= 0 || old <= 0)
                         ? 0
                         : static_cast<int>(static_cast<long long>(position) * content / old);
    scrollTo(kept, SCROLL_PLAIN);
}

void ScrollBar::updateShown()
{
    if (!liveTarget() || autoShowDisabled)
        return;
    const bool wanted = contentExceedsView();
    if (wanted == IsShown())
        return;
    Show(wanted);
    // The neighbours have to take over, or give up, the space of the bar.
    if (wxSizer* sizer = GetContainingSizer())
        sizer->Layout();
}

// Returns the content position belonging to the thumb's centre, which is why callers pass it on
// with SCROLL_CENTRE.
int ScrollBar::positionFromPointer(const wxPoint& point)
{
    if (!liveTarget())
        return 0;
    const int content = getContentLength();
    const double length = virtualTrackLength;
    // Before the first drawing, or with a track shorter than the thumb, there
    // is no length to divide by: stay where the bar is.
    if (length <= 0)
        return position;
    // A thumb stretched to its minimum length cannot bring its centre to the outermost places, so
    // the stretch is cut off half at each end. If a track of 200 has a virtual length of 184, then
    // 8 is taken off: a pointer at 100 gives 92 of 184, the middle of the content.
    const double along = axisOf(point) - (trackLength() - length) / 2;
    return static_cast<int>(along * content / length);
}

// ---- Settings.

void ScrollBar::setThumbAlwaysShown(bool shown)
{
    thumbAlwaysShown = shown;
    thumbShownNow = shown;
}

void ScrollBar::setThumbHidden(bool hidden)
{
    thumbHidden = hidden;
    // Ending the hiding does not show the thumb yet; unless it is always shown, it waits for the
    // next flash.
    if (!hidden)
        thumbShownNow = false;
}

void ScrollBar::flashThumb()
{
    if (thumbAlwaysShown)
        return;
    thumbShownNow = true;
    // Starting a running timer again restarts its time, so the thumb stays visible while flashes
    // keep coming.
    hideTimer.StartOnce(thumbFlashMs);
    Refresh();
}

void ScrollBar::setThickness(const BaseSize<int>& bar, const BaseSize<int>& thumb)
{
    bindInt(thickness, bar);
    bindInt(thumbThickness, thumb);
    afterRescale();
}

void ScrollBar::setThickness(int bar, int thumb)
{
    setThickness(BaseSize<int>(bar), BaseSize<int>(thumb));
}

void ScrollBar::setInsetTopBottom(const BaseSize<int>& value)
{
    setInsetTop(value);
    setInsetBottom(value);
}

void ScrollBar::setInsetLeftRight(const BaseSize<int>& value)
{
    setInsetLeft(value);
    setInsetRight(value);
}

void ScrollBar::afterRescale()
{
    // Imposes just the thickness; the length along the scroll axis is kept as the layout gave it.
    const wxSize size = GetSize();
    if (vertical) {
        SetSize(wxSize(*thickness, size.y));
        SetMinSize(wxSize(*thickness, GetMinSize().y));
    } else {
        SetSize(wxSize(size.x, *thickness));
        SetMinSize(wxSize(GetMinSize().x, *thickness));
    }
    // A new thumb thickness changes the track even when the size stays.
    layoutTrack();
    Refresh();
}

// ---- Geometry and drawing.

void ScrollBar::layoutTrack()
{
    const wxSize size = GetSize();
    // Places the thumb's lane across the bar: with thickness 24, thumb 8 and no insets, x is 0 for
    // alignment 0, 16 for wxALIGN_RIGHT and 8 otherwise. Along the scroll axis the insets shorten
    // the track.
    if (vertical) {
        if (alignment == 0)
            trackRect.x = 0;
        else if (alignment == wxALIGN_RIGHT)
            trackRect.x = *thickness - *thumbThickness;
        else
            trackRect.x = (*thickness - *insetLeft - *thumbThickness - *insetRight) / 2;
        trackRect.y = *insetTop;
        trackRect.width = *thumbThickness;
        trackRect.height = size.y - *insetTop - *insetBottom;
    } else {
        if (alignment == 0)
            trackRect.y = 0;
        else if (alignment == wxALIGN_BOTTOM)
            trackRect.y = *thickness - *thumbThickness;
        else
            trackRect.y = (*thickness - *thumbThickness) / 2;
        trackRect.x = *insetLeft;
        trackRect.width = size.x - *insetLeft - *insetRight;
        trackRect.height = *thumbThickness;
    }
}

void ScrollBar::layoutThumb()
{
    const int view = getViewLength();
    const int content = getContentLength();
    // Past this point content - view is above 0 and can be a divisor. On return, the thumb
    // rectangle and virtual track length keep their former values.
    if (!liveTarget() || view >= content)
        return;
    const int track = trackLength();
    // The thumb's share of the track equals the view's share of the content: track 200, view 200
    // and content 1000 give 40. At position 400 of at most 800, the offset below is (200 - 40) *
    // 400 / 800 = 80.
    const int natural = static_cast<int>(static_cast<long long>(track) * view / content);
    int length = natural;
    virtualTrackLength = track;
    if (natural < MIN_THUMB_LENGTH) {
        length = MIN_THUMB_LENGTH;
        // Takes off what the minimum adds to the thumb, so that positionFromPointer can allow for
        // the stretch.
        virtualTrackLength = track - (MIN_THUMB_LENGTH - natural);
    }
    const int offset = static_cast<int>(static_cast<long long>(track - length) * position / (content - view));
    if (vertical) {
        // Holds the thumb inside the track's end even when setPosition stored a place beyond the
        // last one.
        const int y = std::min(trackRect.y + track, trackRect.y + offset + length) - length;
        thumbRect = wxRect(trackRect.x, y, trackRect.width, length);
    } else {
        thumbRect = wxRect(trackRect.x + offset, trackRect.y, length, trackRect.height);
    }
}

void ScrollBar::draw()
{
    // The track is painted also without a target: nothing else would define
    // the bar's pixels, as its background is never erased.
    const wxColour background = GetBackgroundColour();
    fillRectangle(wxRect(GetSize()), background);
    if (!liveTarget() || getViewLength() >= getContentLength())
        return;
    // Runs even when the thumb is not painted, because dragging and pointer conversion need fresh
    // geometry.
    layoutThumb();
    // Always shown wins over hidden; otherwise the thumb needs a running flash and must not be
    // hidden.
    if (!thumbAlwaysShown && (thumbHidden || !thumbShownNow))
        return;
    wxColour fill = colour;
    if (!fill.IsOk())
        fill = background == *wxWHITE ? defaultThumbOnWhite : defaultThumb;
    fillRectangle(thumbRect, fill);
}

// ---- Events of the bar itself.

void ScrollBar::onSize(wxSizeEvent& event)
{
    Layout();
    if (liveTarget() && !autoShowDisabled) {
        const bool wanted = contentExceedsView();
        if (wanted != IsShown()) {
            Show(wanted);
            if (wxSizer* sizer = GetContainingSizer())
                sizer->Layout();
        }
    }
    layoutTrack();
    const wxSize size = GetSize();
    const wxSize fitted = vertical ? wxSize(*thickness, size.y) : wxSize(size.x, *thickness);
    // Resizing here may bring another size event; that one finds the thickness fitting, so the
    // nesting ends.
    if (fitted != size)
        SetSize(fitted);
    Refresh();
    event.Skip();
    // A larger view can leave the position past the end: with content 1000 and position 800, a
    // view growing from 200 to 300 moves it to 700. A position still in range changes nothing.
    scrollTo(position, SCROLL_PLAIN);
}

void ScrollBar::onLeftDown(wxMouseEvent& event)
{
    if (!contentExceedsView())
        return;
    // Motion is also watched globally, so the drag goes on when events arrive at other windows.
    registerCatcher(this, wxEVT_MOTION, false);
    lastDragMotionTime = event.GetTimestamp();
    registerCatcher(this, wxEVT_LEFT_UP, false);
    draggingThumb = true;
    const wxPoint at = event.GetPosition();
    // The hit test needs the thumb's present place, not that of the last drawing.
    layoutThumb();
    if (thumbRect.Contains(at)) {
        const int start = vertical ? thumbRect.y : thumbRect.x;
        const int length = vertical ? thumbRect.height : thumbRect.width;
        // Distance of the press from the thumb's centre: a thumb from 80 to 120 pressed at 110
        // gives 10. Taking it off during the drag keeps the thumb from jumping to centre itself
        // under the pointer.
        grabOffset = axisOf(at) - (start + length / 2);
    } else {
        scrollTo(positionFromPointer(at), SCROLL_CENTRE);
    }
    Refresh();
    if (!HasCapture())
        CaptureMouse();
}

void ScrollBar::onMotion(wxMouseEvent& event)
{
    if (!contentExceedsView())
        return;
    // Dragging() is also true for a button pressed somewhere else, so the press must have begun on
    // this bar.
    if (event.Dragging() && draggingThumb) {
        wxPoint at = event.GetPosition();
        (vertical ? at.y : at.x) -= grabOffset;
        scrollTo(positionFromPointer(at), SCROLL_CENTRE);
    } else {
        flashThumb();
    }
}

void ScrollBar::onLeftUp(wxMouseEvent&)
{
    // Ends a drag whatever the content did meanwhile.
    unregisterCatcher(this, wxEVT_MOTION);
    draggingThumb = false;
    autoScrollArmed = false;
    autoScrollTimer.Stop();
    // A leftover offset would shift the next drag that begins beside the thumb.
    grabOffset = 0;
    Refresh();
}

// Called when a motion arrives with the left button already up. Clearing dragStart lets the next
// auto-scroll note a new origin.
void ScrollBar::stopThumbDrag()
{
    draggingThumb = false;
    autoScrollArmed = false;
    autoScrollTimer.Stop();
    unregisterCatcher(this, wxEVT_MOTION);
    dragStart = wxDefaultPosition;
}

bool ScrollBar::catchGlobalEvent(wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    // A drag ends with the release also when the content stopped exceeding
    // the view meanwhile: the capture is never left behind.
    if (type == wxEVT_LEFT_UP) {
        unregisterCatcher(this, wxEVT_LEFT_UP);
        // Only a capture the bar holds can be released; the release also
        // comes after presses elsewhere that never captured.
        if (HasCapture())
            ReleaseMouse();
        return true;
    }
    if (!liveTarget() || getViewLength() >= getContentLength())
        return true;
    if (type == wxEVT_LEFT_DOWN) {
        // A press on the target may become a selection drag, so auto-scrolling is armed; its first
        // tick comes after the full delay. Motion is watched to notice when the button is up
        // again.
        if (ownsPointer(getPointerPosition())) {
            autoScrollArmed = true;
            autoScrollTimer.StartOnce(autoScrollDelayMs);
            registerCatcher(this, wxEVT_MOTION, false);
        }
        return true;
    }
    auto* mouse = dynamic_cast<wxMouseEvent*>(&event);
    if (!mouse)
        return true;
    if (type == wxEVT_MOUSEWHEEL) {
        if (mouse->AltDown() || mouse->ControlDown())
            return true;
        // A vertical bar takes the wheel without Shift, a horizontal one with Shift.
        if (vertical != mouse->ShiftDown())
            return handleWheel(*mouse);
        return true;
    }
    if (type == wxEVT_MOTION) {
        if (!mouse->LeftIsDown()) {
            stopThumbDrag();
            return true;
        }
        // Thins out the motion events: those too close to the last one used are dropped.
        if (mouse->GetTimestamp() - lastDragMotionTime <= dragInterval)
            return true;
        lastDragMotionTime = mouse->GetTimestamp();
        // The bar's own motion moves the thumb in onMotion, from where the
        // event happened: when events lag behind the pointer, the pointer read
        // here is already further on, and the thumb would step back and forth.
        if (draggingThumb && virtualTrackLength > 0 && mouse->GetEventObject() != this) {
            const wxPoint pointer = getPointerPosition() - GetScreenPosition();
            const double length = virtualTrackLength;
            // The same conversion as in positionFromPointer, with the grab offset taken off and
            // the pointer first turned into the bar's own coordinates.
            const double along = axisOf(pointer) - grabOffset - (trackLength() - length) / 2;
            scrollTo(static_cast<int>(along * getContentLength() / length), SCROLL_CENTRE);
        }
    }
    return true;
}

// Returns true for a turn that belongs elsewhere and false once the pointer is found to be this
// bar's.
bool ScrollBar::handleWheel(wxMouseEvent& event)
{
    if (!ownsPointer(getPointerPosition())) {
        event.Skip();
        return true;
    }
    const int delta = event.GetWheelDelta();
    if (delta <= 0)
        return false;
    int rotation = event.GetWheelRotation();
    // Smooth-scrolling devices report small fractions of a notch: each event
    // moves at least a quarter notch.
    const int quarter = delta / 4;
    // With a delta of 120 a quarter is 30: an event of 5 counts as 30, so four of them make a
    // notch.
    if (std::abs(rotation) < quarter)
        rotation = rotation < 0 ? -quarter : quarter;
    wheelRemainder += rotation;
    // Whole notches are used and the rest is kept for the next event. Division and remainder both
    // round toward zero, so this works in both directions: -150 gives -1 notch and leaves -30. A
    // positive rotation scrolls back, hence the minus sign below.
    const int notches = wheelRemainder / delta;
    wheelRemainder %= delta;
    const int amount = -(notches * event.GetLinesPerAction() * wheelStep);
    if (deferWheel) {
        // Amounts arriving before the idle event add up, so fast wheel input
        // is not lost.
        pendingWheel += amount;
        wheelPending = true;
        return false;
    }
    scrollTo(position + amount, SCROLL_PLAIN);
    Refresh();
    return false;
}

void ScrollBar::onIdle(wxIdleEvent& event)
{
    event.Skip();
    if (!deferWheel || !wheelPending)
        return;
    // The collected amount is taken and cleared before scrolling, so that it is applied once.
    wheelPending = false;
    const int amount = pendingWheel;
    pendingWheel = 0;
    scrollTo(position + amount, SCROLL_PLAIN);
    Refresh();
}

void ScrollBar::onTimer(wxTimerEvent& event)
{
    if (event.GetId() == HIDE_TIMER) {
        thumbShownNow = false;
        Refresh();
        return;
    }
    onAutoScroll();
}

void ScrollBar::onAutoScroll()
{
    wxWindow* window = targetWindow();
    // Returning without a new start of the timer ends the chain of ticks.
    if (!wxGetMouseState().LeftIsDown() || !autoScrollArmed || !window)
        return;
    const wxPoint pointer = getPointerPosition();
    // The first tick notes the pointer as origin; the horizontal checks below compare with it.
    if (dragStart == wxDefaultPosition)
        dragStart = pointer;
    const wxRect area = screenRect(window);
    int delay = autoScrollDelayMs;
    if (vertical) {
        if (pointer.y < area.y + 4) {
            // Speed grows with distance: with the area's top at 100 and the pointer at 80, the
            // distance is 24, the step back 15 + 4 = 19 and the next delay 176 ms.
            const int distance = area.y + 4 - pointer.y;
            delay -= distance;
            scrollTo(position - 15 - distance / 5, SCROLL_PLAIN);
        }
        if (pointer.y > area.y + area.height - 6) {
            // Just inside the edge the distance is negative: with the bottom at 500 and the
            // pointer at 495 it is -3, the step stays 15 and the delay of 203 is cut to 200 below.
            const int distance = pointer.y - (area.y + area.height - 2);
            delay -= distance;
            scrollTo(position + 15 + distance / 5, SCROLL_PLAIN);
        }
    } else {
        // The pointer must also have moved toward this side since the origin, so holding still
        // near an edge does not scroll sideways.
        if (pointer.x < area.x + 4 && pointer.x < dragStart.x) {
            const int distance = area.x + 4 - pointer.x;
            delay -= distance;
            scrollTo(position - 15 - distance / 5, SCROLL_PLAIN);
        }
        if (pointer.x > area.x + area.width - 6 && pointer.x > dragStart.x) {
            const int distance = pointer.x - (area.x + area.width - 2);
            delay -= distance;
            scrollTo(position + 15 + distance / 5, SCROLL_PLAIN);
        }
    }
    // Each tick starts the next one. From a distance of 150 on, the delay stays at its minimum of
    // 50 ms.
    autoScrollTimer.StartOnce(std::clamp(delay, autoScrollMinDelayMs, autoScrollDelayMs));
}
