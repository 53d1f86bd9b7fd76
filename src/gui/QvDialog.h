// The base of every dialog and popup: a frame without native caption that
// paints its own border, runs its own modal loop, registers itself while shown
// in the process-wide list of open dialogs and cancels or hides itself on
// global events (pointer moving away, click outside, Escape, its owning frame
// closing or moving).
#pragma once

#include "components/ControlSignals.h"
#include "gui/BaseSize.h"
#include "gui/DrawingSupport.h"
#include "gui/GlobalEventCatcher.h"
#include "gui/PPISupport.h"

#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/region.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <functional>
#include <memory>
#include <vector>

class ModalScope;
class wxShowEvent;

class QvDialog : public wxFrame,
                 public GlobalEventCatcher,
                 public PPISupport,
                 public QvDialogActionObserveable,
                 public DrawingSupport {
public:
    static constexpr int showTimerId = 217;
    static constexpr int mouseLeaveMargin = 40;

    QvDialog(wxWindow* parent, int id, wxSize size, bool nativeFrame = false, long extraStyle = 0);
    ~QvDialog() override;

    bool Show(bool show = true) override;
    void ShowWithoutActivating() override;

    // Shows the dialog and runs an event loop until close(); returns the
    // result code, -1 when the loop ended without an answer.
    virtual int showModal();
    virtual void close();
    virtual void confirm();
    virtual void cancel();
    bool isModalRunning() const { return modalLoop != nullptr; }
    int getResultCode() const { return resultCode; }
    void setResultCode(int code) { resultCode = code; }

    virtual void moveInsideDisplay(wxPoint position);
    // The same inside an area the caller has already asked the display for.
    void moveInsideArea(wxPoint position, const wxRect& area);
    virtual void setDialogSize(wxSize size);
    void centreOn(wxWindow* window);
    void setDialogBackgroundColour(const wxColour& colour);
    void setContentBorder(const BaseSize<int>& border);

    void setCancelOnMouseLeave(bool on);
    void disableCancelOnMouseLeave() { setCancelOnMouseLeave(false); }
    bool isCancelOnMouseLeave() const { return cancelOnMouseLeave; }
    void setCancelOnClickOutside(bool on);
    void disableCancelOnClickOutside() { setCancelOnClickOutside(false); }
    bool isCancelOnClickOutside() const { return cancelOnClickOutside; }
    // For dialogs shown without a modal loop (popups); showModal keeps it off.
    void setHideOnFrameMove(bool on) { hideOnFrameMove = on; }
    // Hides when a scroll bar scrolls a window that contains the dialog.
    void setHideOnScroll(bool on) { hideOnScroll = on; }

    void addInsideWindow(wxWindow* window) { insideWindows.push_back(window); }
    void removeInsideWindow(wxWindow* window);
    void addEscapeExemptId(int id) { escapeExemptIds.push_back(id); }
    void setDraggable(bool on) { draggable = on; }
    void disableDrag() { draggable = false; }
    bool isDraggable() const { return draggable; }
    void setDrawBorder(bool on) { drawBorder = on; }
    bool hasNativeFrame() const { return nativeFrame; }
    void setInitialFocus(wxWindow* window) { initialFocus = window; }
    // A dialog that takes the keyboard when shown (every modal run, the
    // preferences): the window manager is asked to activate it, and its
    // initial focus window, else its first window that takes the focus, gets
    // the focus. Hidden, it gives the focus back where it was before.
    void setTakesFocus(bool on) { takesFocus = on; }
    bool isTakingFocus() const { return takesFocus; }
    wxWindow* getInitialFocus() const { return initialFocus; }
    bool wasShown() const { return shownOnce; }
    void makeDragHandle(wxWindow* window);
    void showDelayed(int milliseconds, bool show);

    wxPanel* getFramePanel() const { return framePanel; }
    wxPanel* getContentPanel() const { return contentPanel; }
    const wxRegion& getHitRegion() const { return hitRegion; }

    // The first shown dialog whose screen rectangle contains the point.
    static QvDialog* findOpenDialogAt(wxPoint screenPoint);
    static const std::vector<QvDialog*>& getOpenDialogs();

    bool catchGlobalEvent(wxEvent& event) override;
    void draw() override;

    bool centreOnShow = false;

protected:
    virtual void onShownChanged(bool) {}
    virtual bool isMouseOverInsideWindow();
    virtual void onCloseWindow(wxCloseEvent& event);
    void updateOpenRegistration(bool shown);

private:
    void onDragMouse(wxMouseEvent& event);
    void onShowTimer(wxTimerEvent& event);
    void onToolkitShow(wxShowEvent& event);
    void onFirstPaintAfterCentring(wxPaintEvent& event);
    void releaseCapture();
    void endModalLoop();
    void takeFocus();
    void giveFocusBack();
    int distanceToCentre(wxPoint pointer) const;

    wxWindow* initialFocus = nullptr;
    bool takesFocus = false;
    // Where the focus was before the dialog took it.
    wxWeakRef<wxWindow> focusBefore;
    wxGUIEventLoop* modalLoop = nullptr;
    bool modalExitRequested = false;
    wxPoint lastPosition;
    std::vector<wxWindow*> insideWindows;
    std::vector<int> escapeExemptIds;
    bool shownOnce = false;
    wxSizerItem* contentItem = nullptr;
    wxPanel* framePanel = nullptr;
    wxPanel* contentPanel = nullptr;
    wxColour borderColour{207, 205, 210};
    wxRegion hitRegion;
    int closestDistance = -1;
    bool pendingShown = true;
    wxTimer showTimer;
    bool cancelOnMouseLeave = true;
    bool cancelOnClickOutside = true;
    bool hideOnFrameMove = false;
    bool hideOnScroll = false;
    bool draggable = true;
    bool nativeFrame;
    int resultCode = -1;
    bool dragging = false;
    wxPoint dragOffset;
    bool drawBorder = true;
};

// Where a dialog of that size goes when asked to stand at `position` inside
// the work area: right and bottom edges are held inside first, then left and
// top, so that a dialog larger than the area keeps its top-left corner (and
// with it its caption) visible.
wxPoint clampIntoArea(wxPoint position, wxSize size, const wxRect& area);
