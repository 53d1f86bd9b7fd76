#include "gui/QvCanvas.h"

#include <wx/dc.h>
#include <wx/tooltip.h>
#include <wx/utils.h>

#include <algorithm>

namespace {

bool containsScope(const std::vector<PaintedScope>& scopes, const PaintedScope& scope)
{
    return std::find(scopes.begin(), scopes.end(), scope) != scopes.end();
}

} // namespace

QvCanvas::QvCanvas(wxWindow* parent, wxWindowID id, long style, const wxString& name, bool handleMouse)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, style, name), DrawingSupport(this)
{
    if (handleMouse)
        bindMouseEvents();
}

void QvCanvas::bindMouseEvents()
{
    Bind(wxEVT_LEFT_DOWN, &QvCanvas::onLeftDown, this);
    Bind(wxEVT_LEFT_UP, &QvCanvas::onLeftUp, this);
    Bind(wxEVT_LEAVE_WINDOW, &QvCanvas::onLeaveWindow, this);
    Bind(wxEVT_MOTION, &QvCanvas::onMotion, this);
}

wxPoint QvCanvas::getPointerPosition() const
{
    return wxGetMousePosition();
}

// ---- Content.

void QvCanvas::setScopes(const std::vector<PaintedScope>& scopes)
{
    layers.clear();
    contentRect = wxRect(0, 0, 1, 1);
    for (const PaintedScope& scope : scopes) {
        const wxRect& rect = scope.getRect();
        if (rect.width != 0 && rect.height != 0)
            contentRect.Union(rect);
        if (scope.getPainted())
            layers.insert(scope.getPainted()->getLayer());
    }
    entered.clear();
    hovered.clear();
    // The left list goes too: its elements may be deleted with the old content.
    left.clear();
    pressed = PaintedScope();
    released = PaintedScope();
    clicked = PaintedScope();
    index.build(scopes);
    InvalidateBestSize();
    Refresh();
}

PaintedScope QvCanvas::getScopeAt(const wxPoint& contentPosition) const
{
    std::vector<PaintedScope> found;
    index.queryNearest(contentPosition, 1, found);
    return found.empty() ? PaintedScope() : found.front();
}

void QvCanvas::findNearestScopes(const wxPoint& contentPosition, std::vector<PaintedScope>& out, int count) const
{
    if (count > 0)
        index.queryNearest(contentPosition, static_cast<std::size_t>(count), out);
}

std::vector<PaintedScope> QvCanvas::findScopesAt(const wxPoint& contentPosition) const
{
    return index.queryPoint(contentPosition);
}

std::vector<PaintedScope> QvCanvas::findScopesIn(const wxRect& rect) const
{
    return index.queryRect(rect);
}

// ---- Drawing.

void QvCanvas::draw()
{
    // A paint of part of the window (a window that covered it went) draws
    // only the entries in that part: the rest is on the screen already.
    wxRect area(GetSize());
    if (!getPaintArea().IsEmpty())
        area.Intersect(getPaintArea());
    if (area.IsEmpty())
        return;
    fillRectangle(area, GetBackgroundColour());
    const std::vector<PaintedScope> visible = index.queryRect(wxRect(toContentPosition(area.GetPosition()), area.GetSize()));
    auto drawEntry = [this](const PaintedScope& scope) {
        if (Painted* element = scope.getPainted())
            element->drawInto(*this, toScrolledPosition(scope.getRect().GetPosition()) + getOffset());
    };
    if (layers.size() < 2) {
        std::for_each(visible.begin(), visible.end(), drawEntry);
        return;
    }
    for (const int layer : layers)
        for (const PaintedScope& scope : visible)
            if (scope.getPainted() && scope.getPainted()->getLayer() == layer)
                drawEntry(scope);
}

void QvCanvas::refreshUnlessFrozen()
{
    if (!frozen)
        Refresh();
}

// ---- Hover.

bool QvCanvas::updateHover(const wxPoint& windowPosition)
{
    const wxPoint p = toContentPosition(windowPosition);
    std::vector<PaintedScope> nowHovered = index.queryPoint(p);
    std::vector<PaintedScope> newlyLeft;
    std::vector<PaintedScope> newlyEntered;
    if (nowHovered.empty()) {
        newlyLeft = hovered;
    } else {
        for (const PaintedScope& old : hovered)
            if (!CanvasIndex::contains(old.getRect(), p))
                newlyLeft.push_back(old);
        for (const PaintedScope& now : nowHovered)
            if (!containsScope(hovered, now))
                newlyEntered.push_back(now);
    }
    for (const PaintedScope& scope : newlyLeft)
        if (Painted* element = scope.getPainted())
            element->clearHover();
    for (const PaintedScope& scope : nowHovered)
        if (Painted* element = scope.getPainted())
            element->updateHover(toScopePosition(p, scope));
    motionOnPainted(p, nowHovered);
    paintedLeft(newlyLeft);
    paintedEntered(newlyEntered);
    const bool refresh = !newlyLeft.empty() || !nowHovered.empty();
    hovered = std::move(nowHovered);
    entered = std::move(newlyEntered);
    left = std::move(newlyLeft);
    updateToolTip(p);
    updateCursor(p);
    return refresh;
}

void QvCanvas::clearHover()
{
    for (const PaintedScope& scope : hovered)
        if (Painted* element = scope.getPainted())
            element->clearHover();
    refreshUnlessFrozen();
}

const PaintedScope& QvCanvas::getTopHoveredScope() const
{
    if (hovered.size() >= 2 && layers.size() >= 2) {
        for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer)
            for (const PaintedScope& scope : hovered)
                if (scope.getPainted() && scope.getPainted()->getLayer() == *layer)
                    return scope;
    }
    return hovered.front();
}

void QvCanvas::updateToolTip(const wxPoint& p)
{
    if (hovered.empty()) {
        UnsetToolTip();
        return;
    }
    const PaintedScope& top = getTopHoveredScope();
    const wxString text = top.getPainted() ? top.getPainted()->getToolTip(toScopePosition(p, top)) : wxString();
    if (text.empty())
        UnsetToolTip();
    else if (text != GetToolTipText())
        SetToolTip(text);
}

void QvCanvas::updateCursor(const wxPoint&)
{
    if (hovered.empty()) {
        SetCursor(wxNullCursor);
        return;
    }
    const PaintedScope& top = getTopHoveredScope();
    SetCursor(top.getPainted() ? top.getPainted()->getCursor() : wxNullCursor);
}

// ---- Mouse events.

void QvCanvas::onMotion(wxMouseEvent& event)
{
    event.Skip();
    // Only a true repeat is dropped: GTK time stamps are in milliseconds, so
    // two real moves can share one, and a first synthetic event carries 0.
    if (event.GetTimestamp() == lastMotionTime && event.GetPosition() == lastMotionPosition)
        return;
    const bool changed = updateHover(event.GetPosition());
    lastMotionTime = event.GetTimestamp();
    lastMotionPosition = event.GetPosition();
    if (changed)
        refreshUnlessFrozen();
    QvCanvasActionObserveable::notify(QvCanvasAction::MOUSE_MOVED_ON_CANVAS);
}

void QvCanvas::onLeaveWindow(wxMouseEvent&)
{
    std::vector<PaintedScope> gone;
    gone.swap(hovered);
    for (const PaintedScope& scope : gone)
        if (Painted* element = scope.getPainted())
            element->clearHover();
    if (!gone.empty()) {
        paintedLeft(gone);
        refreshUnlessFrozen();
    }
    QvCanvasActionObserveable::notify(QvCanvasAction::MOUSE_LEFT_CANVAS);
}

PaintedScope QvCanvas::hitElementScope(const wxPoint& p) const
{
    std::vector<PaintedScope> candidates = index.queryPoint(p);
    sortScopesByLayer(candidates);
    for (const PaintedScope& candidate : candidates)
        if (candidate.isEnabled() && candidate.getPainted())
            return candidate.getPainted()->getScopeAt(toScopePosition(p, candidate));
    return PaintedScope();
}

void QvCanvas::onLeftDown(wxMouseEvent& event)
{
    clicked = PaintedScope();
    pressed = hitElementScope(toContentPosition(event.GetPosition()));
    if (pressed.isEmpty()) {
        event.Skip();
        return;
    }
    paintedPressed(pressed);
}

void QvCanvas::onLeftUp(wxMouseEvent& event)
{
    clicked = PaintedScope();
    const PaintedScope hit = hitElementScope(toContentPosition(event.GetPosition()));
    if (hit.isEmpty()) {
        released = PaintedScope();
        event.Skip();
        return;
    }
    released = hit;
    paintedReleased(released);
    if (!pressed.isEmpty() && pressed == released) {
        clicked = released;
        paintedClicked(clicked);
    }
}

// ---- Hooks.

void QvCanvas::motionOnPainted(const wxPoint&, const std::vector<PaintedScope>& scopes)
{
    if (!scopes.empty())
        QvCanvasActionObserveable::notify(QvCanvasAction::MOTION_ON_PAINTED);
}

void QvCanvas::paintedEntered(const std::vector<PaintedScope>& scopes)
{
    if (!scopes.empty())
        QvCanvasActionObserveable::notify(QvCanvasAction::PAINTED_ENTERED);
}

void QvCanvas::paintedLeft(const std::vector<PaintedScope>& scopes)
{
    if (!scopes.empty())
        QvCanvasActionObserveable::notify(QvCanvasAction::PAINTED_LEFT);
}

void QvCanvas::paintedPressed(const PaintedScope&)
{
    QvCanvasActionObserveable::notify(QvCanvasAction::LEFT_DOWN);
}

void QvCanvas::paintedReleased(const PaintedScope&)
{
    QvCanvasActionObserveable::notify(QvCanvasAction::LEFT_UP);
}

void QvCanvas::paintedClicked(const PaintedScope&)
{
    QvCanvasActionObserveable::notify(QvCanvasAction::LEFT_CLICK);
}

// ---- Scrolling.

wxSize QvCanvas::getViewSize()
{
    return GetSize();
}

wxSize QvCanvas::getContentSize()
{
    const wxSize view = getViewSize();
    return {std::max(view.x, contentRect.width), std::max(view.y, contentRect.height)};
}

wxSize QvCanvas::DoGetBestSize() const
{
    return contentRect.GetSize();
}

wxRect QvCanvas::getVisibleRect() const
{
    return wxRect(wxPoint(scrollX, scrollY), GetSize());
}

void QvCanvas::setScrollPosition(int position)
{
    scrollY = position;
    updateHoverFromPointer();
}

void QvCanvas::setScrollOffsetX(int x)
{
    scrollX = x;
    updateHoverFromPointer();
}

void QvCanvas::setScrollOffsetY(int y)
{
    scrollY = y;
    updateHoverFromPointer();
}

void QvCanvas::updateHoverFromPointer()
{
    // A canvas that is not on screen has no pointer over it.
    const wxPoint pointer = getPointerPosition();
    if (IsShownOnScreen() && wxRect(GetScreenPosition(), GetSize()).Contains(pointer))
        updateHover(ScreenToClient(pointer));
    refreshUnlessFrozen();
}
