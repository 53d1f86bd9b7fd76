/*
 * Scrolls a window of children in step with a separate bar and skips layouts that would change
 * nothing. A position posted by the bar comes in through onScrollBarEvent and setScrollPosition;
 * wxWidgets' Scroll then calls DoScroll, which tells the bar where the view went and notifies the
 * observers. That answer goes through ScrollBar::setPosition, which posts no event, so the two
 * cannot chase each other. Layout compares the present state with fields left by earlier calls,
 * among them a flag that catchGlobalEvent raises.
 */
#include "gui/ScrollPanelWindow.h"

#include "gui/ScrollBar.h"

#include <wx/utils.h>

#include <cmath>

namespace {

// One millisecond of minimum drag interval per this many content pixels:
// long lists take fewer drag steps, so each costs less relayout.
constexpr double contentPixelsPerDragMs = 800.0;

bool anyButtonDown(const wxMouseEvent& event)
{
    return event.LeftIsDown() || event.MiddleIsDown() || event.RightIsDown() || event.Aux1IsDown() ||
           event.Aux2IsDown();
}

// A hidden child is skipped with its whole subtree, so showing or hiding a container changes the
// list by all its shown descendants at once.
void collectShown(const wxWindow* window, std::vector<wxWindow*>& out)
{
    for (wxWindow* child : window->GetChildren()) {
        if (!child->IsShown())
            continue;
        out.push_back(child);
        collectShown(child, out);
    }
}

// Starts at the window itself and climbs through its parents, past the panel too, so a control
// deep inside an exempt popup is found.
bool isFocusScrollExempt(wxWindow* window)
{
    for (; window; window = window->GetParent())
        if (dynamic_cast<FocusScrollExempt*>(window))
            return true;
    return false;
}

} // namespace

ScrollPanelWindow::ScrollPanelWindow(wxWindow* parent, ScrollBar* bar, wxWindowID id, const wxPoint& position,
                                     const wxSize& size, long style, const wxString& name)
    : wxScrolledWindow(parent, id, position, size, style, name), bar(bar)
{
    if (bar)
        bar->Bind(wxEVT_SCROLLBAR, &ScrollPanelWindow::onScrollBarEvent, this, bar->GetId());
    // Only the system's own bar shows.
    ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_NEVER);
    SetDoubleBuffered(true);
    smartLayout = true;
    registerCatcher(this, wxEVT_MOTION, false);
}

ScrollPanelWindow::~ScrollPanelWindow()
{
    // The weak reference is null when the bar was destroyed first. Otherwise the handler must go,
    // named by the same arguments as in Bind, or the bar would call into a destroyed window.
    if (bar)
        bar->Unbind(wxEVT_SCROLLBAR, &ScrollPanelWindow::onScrollBarEvent, this, bar->GetId());
    unregisterFromAll(this);
}

int ScrollPanelWindow::verticalRate() const
{
    int x = 0;
    int y = 0;
    GetScrollPixelsPerUnit(&x, &y);
    // A rate of 0 cannot turn pixels into units: take one pixel per unit.
    return y > 0 ? y : 1;
}

wxSize ScrollPanelWindow::getViewSize()
{
    return GetClientSize();
}

wxSize ScrollPanelWindow::getContentSize()
{
    const wxSize client = GetClientSize();
    wxSize content = GetVirtualSize();
    content.IncTo(client);
    // 80000 pixels of content give 100 ms between drag steps; below 400 pixels the interval rounds
    // to 0.
    if (bar)
        bar->setMinDragInterval(static_cast<int>(std::round(content.y / contentPixelsPerDragMs)));
    return content;
}

void ScrollPanelWindow::setScrollPosition(int pixels)
{
    if (layoutOnScroll)
        ScrollLayout();
    // Integer division drops the part unit: at 10 pixels per unit, 257 becomes unit 25, and
    // DoScroll reports 250 back to the bar.
    Scroll(0, pixels / verticalRate());
    Refresh();
}

void ScrollPanelWindow::updateScrollBar(int y)
{
    if (bar)
        bar->setPosition(y * verticalRate());
}

void ScrollPanelWindow::DoScroll(int x, int y)
{
    updateScrollBar(y);
    wxScrolledWindow::DoScroll(x, y);
    ScrollPanelWindowActionObserveable::notify(ScrollPanelWindowAction::SCROLLED);
}

void ScrollPanelWindow::SetScrollbars(int pixelsPerUnitX, int pixelsPerUnitY, int noUnitsX, int noUnitsY, int xPos,
                                      int yPos, bool noRefresh)
{
    wxScrolledWindow::SetScrollbars(pixelsPerUnitX, pixelsPerUnitY, noUnitsX, noUnitsY, xPos, yPos, noRefresh);
    // Read back rather than taken from yPos, since the base class may limit the start to the
    // scrollable range.
    updateScrollBar(GetViewStart().y);
}

void ScrollPanelWindow::AdjustScrollbars()
{
    wxScrolledWindow::AdjustScrollbars();
    if (!bar)
        return;
    bar->updateShown();
    updateScrollBar(GetViewStart().y);
}

bool ScrollPanelWindow::IsScrollbarShown(int orient) const
{
    if (!bar)
        return false;
    const bool barOrientation = bar->isVertical() ? orient == wxVERTICAL : orient == wxHORIZONTAL;
    return barOrientation && bar->isBarShown();
}

void ScrollPanelWindow::onScrollBarEvent(wxCommandEvent& event)
{
    setScrollPosition(event.GetInt());
}

void ScrollPanelWindow::setSmartLayout(bool on)
{
    smartLayout = on;
    if (on)
        registerCatcher(this, wxEVT_MOTION, false);
    else
        unregisterCatcher(this, wxEVT_MOTION);
}

std::vector<wxWindow*> ScrollPanelWindow::shownWindows(const wxWindow* window)
{
    std::vector<wxWindow*> out;
    collectShown(window, out);
    return out;
}

bool ScrollPanelWindow::Layout()
{
    if (!smartLayout)
        return ScrollLayout();
    if (forcePlainLayout) {
        forcePlainLayout = false;
        return ScrollLayout();
    }
    // The first smart layout has no list to compare with, so it takes one and lays out. The
    // remembered sizes stay at -1, which makes the next comparing call see a new width and lay out
    // as well.
    if (listStale) {
        shown = shownWindows(this);
        listStale = false;
        return ScrollLayout();
    }
    bool changed = draggedInside;
    std::vector<wxWindow*> now = shownWindows(this);
    // The old list may name windows destroyed since; its pointers are only compared, never
    // followed.
    if (now != shown) {
        shown = std::move(now);
        changed = true;
    }
    const wxSize client = GetClientSize();
    const wxSize virtualSize = GetVirtualSize();
    const bool widthChanged = client.x != lastClientSize.x;
    const bool heightChanged = virtualSize.y != lastVirtualSize.y;
    lastClientSize = client;
    lastVirtualSize = virtualSize;
    // A new width or a drag lays out now and also makes the next call lay out without comparing.
    // That call leaves the remembered list and sizes alone, so changes made meanwhile still show
    // in the comparison after it.
    forcePlainLayout = widthChanged;
    if (draggedInside) {
        draggedInside = false;
        forcePlainLayout = true;
    }
    if (!changed && !widthChanged && !heightChanged)
        return false;
    const bool result = ScrollLayout();
    Refresh();
    Update();
    return result;
}

bool ScrollPanelWindow::catchGlobalEvent(wxEvent& event)
{
    if (event.GetEventType() != wxEVT_MOTION)
        return true;
    const auto* mouse = dynamic_cast<const wxMouseEvent*>(&event);
    // The event may carry another window's coordinates, hence the test of the screen pointer
    // against this window's screen rectangle. The flag stays up until a comparing Layout uses it.
    if (mouse && anyButtonDown(*mouse) && IsShownOnScreen() &&
        wxRect(GetScreenPosition(), GetSize()).Contains(wxGetMousePosition()))
        draggedInside = true;
    return true;
}

// Does any scrolling itself and returns false on every path, so the toolkit adds no scroll of its
// own.
bool ScrollPanelWindow::ShouldScrollToChildOnFocus(wxWindow* child)
{
    if (!child || isFocusScrollExempt(child))
        return false;
    if (child != FindFocus() && dynamic_cast<wxPanel*>(child) && child->GetParent() == this)
        return false;
    const wxSize client = GetClientSize();
    wxWindow* shownChild = child;
    if (wxWindow* parent = child->GetParent(); parent && parent != this) {
        // A direct parent that fits in the view is brought in whole, so what is grouped with the
        // child shows too.
        const wxSize parentSize = parent->GetSize();
        if (parentSize.x <= client.x && parentSize.y <= client.y)
            shownChild = parent;
    }
    const wxRect rect(ScreenToClient(shownChild->GetScreenPosition()), shownChild->GetSize());
    if (wxRect(client).Contains(rect) || rect.width > client.x || rect.height > client.y)
        return false;
    int rateX = 0;
    int rateY = 0;
    GetScrollPixelsPerUnit(&rateX, &rateY);
    const wxPoint start = GetViewStart();
    auto newStart = [](int startUnits, int rate, int top, int extent, int clientExtent) {
        if (rate <= 0)
            return startUnits;
        // With rate 10 and start 20, a top of -35 gives (200 - 35) / 10 = 16, rounded so that the
        // top edge shows. Adding the rate below rounds the other way: from start 0, a bottom of
        // 429 in a view of 400 gives 39 / 10 = 3 units, which puts the last row at 399.
        int move = 0;
        const int bottom = top + extent - 1;
        if (top < 0)
            move = top;
        else if (bottom >= clientExtent)
            move = bottom - clientExtent + rate;
        return (startUnits * rate + move) / rate;
    };
    DoScroll(newStart(start.x, rateX, rect.x, rect.width, client.x),
             newStart(start.y, rateY, rect.y, rect.height, client.y));
    return false;
}
