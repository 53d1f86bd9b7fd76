// A window that shows a flat list of placed painted elements. Each entry is a
// PaintedScope naming an element and the rectangle, in content coordinates,
// where it is drawn. The canvas draws only the entries in its visible part
// (shifted by the scroll offset), tells the elements under the pointer that
// they are hovered, shows the tool tip and cursor of the topmost one, turns
// presses, releases and clicks into element scopes, and announces all of it
// through its actions. A ScrollBar scrolls it vertically (Scrollable).
//
// Entries are copies; the elements stay owned by the caller, who keeps them
// alive while they are in the canvas and calls setScopes before deleting them.
// A spatial index answers every hit test and drawing query, so tens of
// thousands of entries cost no more per event than a few.
#pragma once

#include "components/ControlSignals.h"
#include "gui/CanvasIndex.h"
#include "gui/DrawingSupport.h"
#include "gui/Painted.h"
#include "gui/Scrollable.h"

#include <wx/panel.h>

#include <set>
#include <vector>

class QvCanvas : public wxPanel, public Scrollable, public QvCanvasActionObserveable, public DrawingSupport {
public:
    QvCanvas(wxWindow* parent, wxWindowID id = wxID_ANY, long style = wxTAB_TRAVERSAL,
             const wxString& name = wxEmptyString, bool handleMouse = true);

    // ---- Content.
    // Replaces the entries: rebuilds the index, the content rectangle and the
    // layers, forgets hover, left, press, release and click state (elements
    // hovered before are not told) and refreshes, also while frozen.
    void setScopes(const std::vector<PaintedScope>& scopes);
    // The entry nearest to the content position; empty only without entries.
    PaintedScope getScopeAt(const wxPoint& contentPosition) const;
    void findNearestScopes(const wxPoint& contentPosition, std::vector<PaintedScope>& out, int count) const;
    // Every entry under the content position / overlapping the rectangle.
    std::vector<PaintedScope> findScopesAt(const wxPoint& contentPosition) const;
    std::vector<PaintedScope> findScopesIn(const wxRect& contentRect) const;

    // ---- Hover and mouse state.
    // Tells the hovered elements that nothing is hovered (the list stays).
    void clearHover();
    const std::vector<PaintedScope>& getHoveredScopes() const { return hovered; }
    const std::vector<PaintedScope>& getEnteredScopes() const { return entered; }
    const std::vector<PaintedScope>& getLeftScopes() const { return left; }
    const PaintedScope& getPressedScope() const { return pressed; }
    const PaintedScope& getReleasedScope() const { return released; }
    const PaintedScope& getClickedScope() const { return clicked; }
    // Updates the hover for a window position; true when the window should
    // be refreshed (an entry was left, or the pointer is over one).
    bool updateHover(const wxPoint& windowPosition);

    // ---- Scrolling and coordinates.
    wxSize getViewSize() override;
    wxSize getContentSize() override;
    void setScrollPosition(int position) override;
    virtual void setScrollOffsetX(int x);
    virtual void setScrollOffsetY(int y);
    wxPoint getScrollOffset() const { return {scrollX, scrollY}; }
    const wxRect& getContentRect() const { return contentRect; }
    wxRect getVisibleRect() const;
    wxPoint toContentPosition(const wxPoint& p) const { return p + wxPoint(scrollX, scrollY); }
    wxPoint toScrolledPosition(const wxPoint& p) const { return p - wxPoint(scrollX, scrollY); }
    wxPoint screenToContent(const wxPoint& p) const { return toContentPosition(ScreenToClient(p)); }
    wxPoint contentToScreen(const wxPoint& p) const { return ClientToScreen(toScrolledPosition(p)); }
    static wxPoint toScopePosition(const wxPoint& p, const PaintedScope& scope)
    {
        return p - scope.getRect().GetPosition();
    }

    void setFrozen(bool value) { frozen = value; }
    bool isFrozen() const { return frozen; }
    void refreshUnlessFrozen();

    void draw() override;

    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusRecursively() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }

protected:
    // Hooks; by default each fires its action (the entered, left and motion
    // hooks only for a non-empty list). A subclass that overrides one
    // replaces the notification.
    virtual void motionOnPainted(const wxPoint& contentPosition, const std::vector<PaintedScope>& scopes);
    virtual void paintedEntered(const std::vector<PaintedScope>& scopes);
    virtual void paintedLeft(const std::vector<PaintedScope>& scopes);
    virtual void paintedPressed(const PaintedScope& scope);
    virtual void paintedReleased(const PaintedScope& scope);
    virtual void paintedClicked(const PaintedScope& scope);

    wxSize DoGetBestSize() const override;
    // The global pointer position; tests put the pointer where they need it.
    virtual wxPoint getPointerPosition() const;

    void bindMouseEvents();
    void onMotion(wxMouseEvent& event);
    void onLeaveWindow(wxMouseEvent& event);
    void onLeftDown(wxMouseEvent& event);
    void onLeftUp(wxMouseEvent& event);
    // Re-runs the hover for the pointer after the content moved under it.
    void updateHoverFromPointer();

private:
    const PaintedScope& getTopHoveredScope() const;
    void updateToolTip(const wxPoint& contentPosition);
    void updateCursor(const wxPoint& contentPosition);
    // The element scope of the topmost enabled entry under the content
    // position; empty when no enabled entry is there.
    PaintedScope hitElementScope(const wxPoint& contentPosition) const;

    CanvasIndex index;
    std::vector<PaintedScope> hovered;
    std::vector<PaintedScope> entered;
    std::vector<PaintedScope> left;
    std::set<int> layers;
    long lastMotionTime = 0;
    wxPoint lastMotionPosition = wxDefaultPosition;
    wxRect contentRect;
    int scrollX = 0;
    int scrollY = 0;
    PaintedScope pressed;
    PaintedScope released;
    PaintedScope clicked;
    bool frozen = false;
};
