#include "gui/QvDialog.h"

#include "gui/DrawingUtils.h"
#include "gui/DropDownCtrl.h"
#include "gui/DropDownPopup.h"
#include "gui/GuiContext.h"
#include "gui/ModalScope.h"
#include "gui/ScrollBar.h"
#include "gui/Scrollable.h"
#include "gui/WindowStacking.h"
#include "gui/SvgIcon.h"

#include <wx/app.h>
#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>

namespace {

std::vector<QvDialog*>& openDialogs()
{
    static std::vector<QvDialog*> list;
    return list;
}

const wxColour dialogBackground(94, 94, 94);

// Every event type the dialog may catch; all are dropped on hide.
const std::vector<int>& catchableTypes()
{
    static const std::vector<int> types{wxEVT_KEY_DOWN, wxEVT_CLOSE_WINDOW, wxEVT_MOTION,    wxEVT_LEFT_UP,
                                        wxEVT_MOVE,     wxEVT_SIZE,         wxEVT_SCROLLBAR, wxEVT_ACTIVATE};
    return types;
}

long frameStyle(wxWindow* parent, bool nativeFrame, long extraStyle)
{
    long style = wxFRAME_NO_TASKBAR | (parent ? wxFRAME_FLOAT_ON_PARENT : wxSTAY_ON_TOP);
    style |= nativeFrame ? (wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxRESIZE_BORDER)
                         : (wxBORDER_NONE | wxFRAME_TOOL_WINDOW);
    return style | extraStyle;
}

wxWindow* windowOf(const wxEvent& event)
{
    return dynamic_cast<wxWindow*>(event.GetEventObject());
}

// The window itself when it is a frame, else its nearest frame ancestor.
wxFrame* frameOf(wxWindow* window)
{
    for (; window; window = window->GetParent())
        if (auto* frame = dynamic_cast<wxFrame*>(window))
            return frame;
    return nullptr;
}

// Whether the window lies in a drop-down control whose list is open: Escape
// then closes the list, not the dialog.
bool inDropDownWithOpenList(wxWindow* window)
{
    for (; window; window = window->GetParent())
        if (auto* dropDown = dynamic_cast<DropDownCtrl*>(window))
            return dropDown->getPopup() != nullptr && dropDown->getPopup()->IsShown();
    return false;
}

} // namespace

wxPoint clampIntoArea(wxPoint p, wxSize size, const wxRect& area)
{
    if (p.x + size.x >= area.x + area.width)
        p.x = area.x + area.width - 1 - size.x;
    if (p.y + size.y >= area.y + area.height)
        p.y = area.y + area.height - 1 - size.y;
    p.x = std::max(p.x, area.x);
    p.y = std::max(p.y, area.y);
    return p;
}

QvDialog::QvDialog(wxWindow* parent, int id, wxSize size, bool nativeFrame, long extraStyle)
    : wxFrame(parent, id, "", wxDefaultPosition, size, frameStyle(parent, nativeFrame, extraStyle), "frame"),
      PPISupport(this), showTimer(this, showTimerId), nativeFrame(nativeFrame)
{
    framePanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE,
                             "panel");
    const wxSize current = GetSize();
    hitRegion = wxRegion(0, 0, current.x, current.y);
    framePanel->SetBackgroundStyle(wxBG_STYLE_PAINT);
    bindPaint(framePanel);
    contentPanel = new wxPanel(framePanel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                               wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
    setDialogBackgroundColour(dialogBackground);

    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(framePanel, 1, wxEXPAND, 0);
    SetSizer(outer);
    auto* inner = new wxBoxSizer(wxHORIZONTAL);
    contentItem = inner->Add(contentPanel, 1, wxEXPAND | wxALL, 0);
    framePanel->SetSizer(inner);

    makeDragHandle(this);
    makeDragHandle(framePanel);
    makeDragHandle(contentPanel);
    Bind(wxEVT_TIMER, &QvDialog::onShowTimer, this, showTimerId);
    Bind(wxEVT_CLOSE_WINDOW, &QvDialog::onCloseWindow, this);
    Bind(wxEVT_SHOW, &QvDialog::onToolkitShow, this);
    // A native caption and the task bar show the program's icon, as for the
    // main window.
    if (nativeFrame)
        SetIcons(getApplicationIcons());
    centreOn(parent);
    updateScale();
}

QvDialog::~QvDialog()
{
    // A dialog destroyed inside its own modal loop ends the loop, and no list
    // may keep pointing at it.
    endModalLoop();
    showTimer.Stop();
    releaseCapture();
    auto& list = openDialogs();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    ModalScope::dropWindow(this);
    unregisterFromAll(this);
}

const std::vector<QvDialog*>& QvDialog::getOpenDialogs()
{
    return openDialogs();
}

QvDialog* QvDialog::findOpenDialogAt(wxPoint screenPoint)
{
    for (QvDialog* dialog : openDialogs())
        if (wxRect(dialog->GetScreenPosition(), dialog->GetSize()).Contains(screenPoint))
            return dialog;
    return nullptr;
}

void QvDialog::updateOpenRegistration(bool shown)
{
    auto& list = openDialogs();
    if (shown) {
        if (std::find(list.begin(), list.end(), this) == list.end())
            list.push_back(this);
        if (centreOnShow) {
            centreOn(GetParent());
            centreOnShow = false;
            // A window manager may place a new window by its own rule
            // (openbox: top left) but follows a move of the shown one.
            framePanel->Bind(wxEVT_PAINT, &QvDialog::onFirstPaintAfterCentring, this);
        }
        registerCatcher(this, wxEVT_KEY_DOWN, false);
        registerCatcher(this, wxEVT_CLOSE_WINDOW, false);
        if (cancelOnMouseLeave)
            registerCatcher(this, wxEVT_MOTION, false);
        if (cancelOnClickOutside)
            registerCatcher(this, wxEVT_LEFT_UP, false);
        if (hideOnFrameMove) {
            registerCatcher(this, wxEVT_MOVE, false);
            registerCatcher(this, wxEVT_SIZE, false);
        }
        if (hideOnScroll)
            registerCatcher(this, wxEVT_SCROLLBAR, false);
    } else {
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        releaseCapture();
        closestDistance = -1;
        for (int type : catchableTypes())
            unregisterCatcher(this, type);
    }
    if (showTimer.IsRunning())
        showTimer.Stop();
    onShownChanged(shown);
}

bool QvDialog::Show(bool show)
{
    updateOpenRegistration(show);
    if (show && !shownOnce) {
        // Sizes bound before the window knew its display are scaled anew.
        refreshScale();
        Layout();
    }
    // The keyboard is handed over while the dialog still stands: hidden
    // first, the focus would still be the going dialog's when its owner is
    // activated, and the owner would pass a key typed the moment after to the
    // window it focused last, perhaps one in a panel hidden since, which
    // drops it.
    if (!show && takesFocus && IsShown())
        giveFocusBack();
    const bool changed = wxFrame::Show(show);
    QvDialogActionObserveable::notify(show ? QvDialogAction::OPEN : QvDialogAction::CLOSE);
    if (show) {
        if (changed && takesFocus)
            takeFocus();
        else if (changed && initialFocus)
            initialFocus->SetFocus();
        shownOnce = true;
    } else {
        // Hidden by any rule: a modal loop without a visible dialog would
        // hold back all input.
        endModalLoop();
    }
    return changed;
}

namespace {

// The first shown, enabled window below the parent that takes the focus.
wxWindow* firstFocusable(wxWindow* parent)
{
    for (wxWindow* child : parent->GetChildren()) {
        if (!child->IsShown() || !child->IsEnabled() || child->IsTopLevel())
            continue;
        if (child->AcceptsFocusFromKeyboard())
            return child;
        if (wxWindow* inner = firstFocusable(child))
            return inner;
    }
    return nullptr;
}

} // namespace

void QvDialog::takeFocus()
{
    wxWindow* focus = wxWindow::FindFocus();
    if (!focus || !isWindowWithin(this, focus))
        focusBefore = focus;
    // Without a window manager nothing else gives a new window the keyboard;
    // with one, this asks it to activate the dialog.
    Raise();
    wxWindow* target = initialFocus ? initialFocus : firstFocusable(framePanel);
    (target ? target : framePanel)->SetFocus();
}

void QvDialog::giveFocusBack()
{
    wxWindow* back = focusBefore;
    focusBefore = nullptr;
    // A window hidden or disabled since takes no keys.
    if (back && (!back->IsShownOnScreen() || !back->IsEnabled()))
        back = nullptr;
    wxWindow* frame = back ? wxGetTopLevelParent(back) : wxGetTopLevelParent(GetParent());
    if (!frame && wxTheApp)
        frame = wxTheApp->GetTopWindow();
    if (!frame || frame == this || !frame->IsShown())
        return;
    raiseOwnerWindow(frame);
    // Without a window to go back to, the frame chooses one: the toolkit's
    // own memory of the frame's focus may point into a panel hidden since,
    // where keys go nowhere.
    (back ? back : frame)->SetFocus();
}

void QvDialog::onFirstPaintAfterCentring(wxPaintEvent& event)
{
    event.Skip();
    framePanel->Unbind(wxEVT_PAINT, &QvDialog::onFirstPaintAfterCentring, this);
    const wxPoint centred = lastPosition;
    CallAfter([this, centred] {
        if (IsShown() && GetPosition() != centred)
            Move(centred, wxSIZE_ALLOW_MINUS_ONE);
    });
}

void QvDialog::onToolkitShow(wxShowEvent& event)
{
    event.Skip();
    // GTK maps a window asynchronously, and the toolkit marks a window shown
    // when its map event arrives, also when the window was hidden again in
    // the meantime (a menu left as fast as it opened). A dialog that is not
    // open stays hidden.
    const auto& open = openDialogs();
    if (event.IsShown() && std::find(open.begin(), open.end(), this) == open.end())
        wxFrame::Show(false);
}

void QvDialog::ShowWithoutActivating()
{
    updateOpenRegistration(true);
    wxFrame::ShowWithoutActivating();
}

int QvDialog::showModal()
{
    // Each run starts without an answer, so a reused dialog never returns an
    // earlier one.
    resultCode = -1;
    ModalScope scope(this);
    takesFocus = true;
    Show(true);
    // Watched only while the loop runs; dropped with the others on hide.
    registerCatcher(this, wxEVT_ACTIVATE, false);
    Layout();
    wxGUIEventLoop loop;
    modalLoop = &loop;
    modalExitRequested = false;
    // The dialog may be destroyed while its loop runs: the loop lives on the
    // stack, and the weak reference tells whether the dialog is still there.
    wxWeakRef<wxWindow> self(this);
    if (const auto& answerer = GuiContext::provided(&GuiContext::modalAnswerer)) {
        // Queued on the dialog, so it runs inside the loop and goes with a
        // dialog destroyed before.
        CallAfter([this, answerer] { answerer(*this); });
    }
    loop.Run();
    if (!self)
        return -1;
    modalLoop = nullptr;
    return resultCode;
}

void QvDialog::endModalLoop()
{
    // Asked once only: a second exit request would end the loop around it.
    // The field is set only while the loop runs. One with another loop
    // running inside it (a message opened over this dialog) is not the
    // active one: it is told to end once that one has.
    if (modalLoop && !modalExitRequested) {
        modalExitRequested = true;
        modalLoop->ScheduleExit(0);
    }
}

void QvDialog::close()
{
    endModalLoop();
    Show(false);
}

void QvDialog::confirm()
{
    resultCode = wxID_OK;
    close();
}

void QvDialog::cancel()
{
    resultCode = wxID_CANCEL;
    close();
    wxWindow* parent = GetParent();
    for (wxWindow* window = parent; window && window->IsShown(); window = window->GetParent()) {
        if (auto* frame = dynamic_cast<wxFrame*>(window)) {
            raiseOwnerWindow(frame);
            break;
        }
    }
}

void QvDialog::onCloseWindow(wxCloseEvent&)
{
    cancel();
}

void QvDialog::setDialogSize(wxSize size)
{
    SetInitialSize(size);
    if (IsShown())
        Raise();
    const wxSize now = GetSize();
    hitRegion = wxRegion(0, 0, now.x, now.y);
}

void QvDialog::moveInsideDisplay(wxPoint p)
{
    int index = wxDisplay::GetFromPoint(p);
    if (index == wxNOT_FOUND) {
        index = wxDisplay::GetFromPoint(lastPosition);
        if (index == wxNOT_FOUND)
            index = 0;
        p.x = std::max(p.x, 0);
        p.y = std::max(p.y, 0);
    }
    moveInsideArea(p, wxDisplay(unsigned(index)).GetClientArea());
}

void QvDialog::moveInsideArea(wxPoint p, const wxRect& area)
{
    p = clampIntoArea(p, GetSize(), area);
    lastPosition = p;
    Move(p, wxSIZE_ALLOW_MINUS_ONE);
}

void QvDialog::centreOn(wxWindow* window)
{
    const wxSize own = GetSize();
    if (!window) {
        moveInsideDisplay(centreOnDisplay(own.x, own.y, false));
        return;
    }
    const wxPoint at = window->GetScreenPosition();
    const wxSize size = window->GetSize();
    wxPoint centred(at.x + (size.x - own.x) / 2, at.y + (size.y - own.y) / 2);
    // Centred on a panel at the main window's edge (the code manager), a
    // question would stand half outside the window; it stays inside.
    if (wxWindow* top = wxGetTopLevelParent(window); top && top != window && top != this && top->IsShown())
        centred = clampIntoArea(centred, own, top->GetScreenRect());
    moveInsideDisplay(centred);
}

void QvDialog::setDialogBackgroundColour(const wxColour& colour)
{
    SetBackgroundColour(colour);
    framePanel->SetBackgroundColour(colour);
    contentPanel->SetBackgroundColour(colour);
}

void QvDialog::setContentBorder(const BaseSize<int>& border)
{
    setBorder(contentItem, border);
}

void QvDialog::setCancelOnMouseLeave(bool on)
{
    cancelOnMouseLeave = on;
    closestDistance = distanceToCentre(wxGetMousePosition());
    if (!IsShown())
        return;
    if (on)
        registerCatcher(this, wxEVT_MOTION, false);
    else
        unregisterCatcher(this, wxEVT_MOTION);
}

void QvDialog::setCancelOnClickOutside(bool on)
{
    cancelOnClickOutside = on;
    if (!IsShown())
        return;
    if (on)
        registerCatcher(this, wxEVT_LEFT_UP, false);
    else
        unregisterCatcher(this, wxEVT_LEFT_UP);
}

void QvDialog::removeInsideWindow(wxWindow* window)
{
    insideWindows.erase(std::remove(insideWindows.begin(), insideWindows.end(), window), insideWindows.end());
}

void QvDialog::makeDragHandle(wxWindow* window)
{
    window->Bind(wxEVT_MOTION, &QvDialog::onDragMouse, this);
    window->Bind(wxEVT_LEFT_DOWN, &QvDialog::onDragMouse, this);
    window->Bind(wxEVT_LEFT_UP, &QvDialog::onDragMouse, this);
}

void QvDialog::showDelayed(int milliseconds, bool show)
{
    if (pendingShown != show)
        showTimer.Stop();
    if (IsShown() == show)
        return;
    pendingShown = show;
    showTimer.StartOnce(milliseconds);
}

void QvDialog::onShowTimer(wxTimerEvent&)
{
    Show(pendingShown);
}

bool QvDialog::isMouseOverInsideWindow()
{
    if (insideWindows.empty())
        return false;
    wxWindow* under = wxFindWindowAtPoint(wxGetMousePosition());
    return std::find(insideWindows.begin(), insideWindows.end(), under) != insideWindows.end();
}

int QvDialog::distanceToCentre(wxPoint pointer) const
{
    const wxPoint at = GetScreenPosition();
    const wxSize size = GetSize();
    return getDistance(pointer.x, pointer.y, at.x + size.x / 2, at.y + size.y / 2);
}

bool QvDialog::catchGlobalEvent(wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    wxWindow* source = windowOf(event);
    const bool shown = IsShown();

    if ((type == wxEVT_MOVE || type == wxEVT_SIZE) && shown && hideOnFrameMove) {
        auto* frame = dynamic_cast<wxFrame*>(source);
        if (frame && frame != this && isWindowWithin(frame, this))
            Show(false);
        return true;
    }
    if (type == wxEVT_SCROLLBAR) {
        auto* bar = dynamic_cast<ScrollBar*>(source);
        auto* scrolled = bar ? dynamic_cast<wxWindow*>(bar->getScrollable()) : nullptr;
        if (shown && hideOnScroll && scrolled && isWindowWithin(scrolled, this))
            Show(false);
        return true;
    }
    if (type == wxEVT_CLOSE_WINDOW) {
        auto* frame = dynamic_cast<wxFrame*>(source);
        if (frame && frame != this && isWindowWithin(frame, this))
            cancel();
        return true;
    }
    if (type == wxEVT_ACTIVATE) {
        // A window manager may activate the window the open question stands
        // on: the main window it maps only after a question shown during
        // start-up, or one the user clicks. The question takes the keyboard
        // back; a window it opened itself (a file chooser) keeps it.
        const bool active = static_cast<wxActivateEvent&>(event).GetActive();
        auto* frame = dynamic_cast<wxFrame*>(source);
        const bool owner = frame && frame != this && isWindowWithin(frame, this);
        if (active && owner && shown && modalLoop && ModalScope::getCurrentWindow() == this)
            CallAfter([this] {
                // By now a key typed at once may have moved the focus on
                // inside the dialog (Tab to the next button): taking it again
                // would undo that, and the release of a key pressed there
                // would meet another button, which answers nothing.
                wxWindow* focus = wxWindow::FindFocus();
                if (focus && isWindowWithin(this, focus))
                    return;
                if (IsShown() && modalLoop && ModalScope::getCurrentWindow() == this)
                    takeFocus();
            });
        return true;
    }
    if (type == wxEVT_KEY_DOWN) {
        if (!source || frameOf(source) != this)
            return true;
        if (static_cast<wxKeyEvent&>(event).GetKeyCode() != WXK_ESCAPE)
            return true;
        if (event.GetId() == DropDownCtrl::textCtrlId && inDropDownWithOpenList(source))
            return true;
        if (std::find(escapeExemptIds.begin(), escapeExemptIds.end(), event.GetId()) != escapeExemptIds.end())
            return true;
        cancel();
        return false;
    }

    const wxPoint pointer = wxGetMousePosition();
    const wxPoint at = GetScreenPosition();
    const wxSize size = GetSize();
    if (type == wxEVT_MOTION && cancelOnMouseLeave) {
        const int d = getDistance(pointer.x, pointer.y, at.x + size.x / 2, at.y + size.y / 2);
        if (closestDistance < 0 || closestDistance > d) {
            closestDistance = d;
            return true;
        }
        const int m = mouseLeaveMargin;
        const bool outside = pointer.x < at.x - m || pointer.x > at.x + size.x + m || pointer.y < at.y - m
                             || pointer.y > at.y + size.y + m;
        if (d > closestDistance && outside) {
            cancel();
            return false;
        }
        return true;
    }
    if (type == wxEVT_LEFT_UP && cancelOnClickOutside) {
        if (hitRegion.Contains(pointer - at) == wxInRegion)
            return true;
        if (isMouseOverInsideWindow())
            return true;
        if (source && isWindowWithin(this, source))
            return true;
        cancel();
    }
    return true;
}

void QvDialog::releaseCapture()
{
    if (HasCapture())
        ReleaseMouse();
}

void QvDialog::onDragMouse(wxMouseEvent& event)
{
    event.Skip();
    const wxPoint pointer = wxGetMousePosition();
    if (event.GetEventType() == wxEVT_LEFT_DOWN) {
        dragging = true;
        dragOffset = wxPoint(0, 0);
        if (draggable) {
            dragOffset = pointer - GetScreenPosition();
            if (!HasCapture())
                CaptureMouse();
        }
    } else if (event.GetEventType() == wxEVT_LEFT_UP) {
        releaseCapture();
        if (dragging && draggable)
            dragging = false;
    } else if (event.GetEventType() == wxEVT_MOTION && dragging) {
        if (!wxGetMouseState().LeftIsDown()) {
            dragging = false;
            releaseCapture();
            return;
        }
        if (draggable)
            moveInsideDisplay(pointer - dragOffset);
    }
}

void QvDialog::draw()
{
    wxDC* dc = getCurrentDC();
    if (!dc)
        return;
    // Filled without a pen: a pen's line and corner joins blend the edge
    // pixels, and the outline must be exactly one pixel of its colour.
    const wxSize size = framePanel->GetSize();
    const wxPoint at = getOffset();
    dc->SetPen(*wxTRANSPARENT_PEN);
    if (drawBorder) {
        dc->SetBrush(wxBrush(borderColour));
        dc->DrawRectangle(wxRect(at, size));
    }
    const int inset = drawBorder ? 1 : 0;
    dc->SetBrush(wxBrush(framePanel->GetBackgroundColour()));
    dc->DrawRectangle(wxRect(at + wxPoint(inset, inset), size - wxSize(2 * inset, 2 * inset)));
}
