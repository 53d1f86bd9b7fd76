// Small pieces the code and group managers share.
#pragma once

#include "gui/BaseSize.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>

class GlobalEventCatcher;
class PPISupport;
class QvButton;
class QvLabel;
class QvScrollPanel;
class wxEvent;
class wxMouseEvent;
class wxSizer;
class wxWindow;

// The dark ground both managers stand on.
extern const wxColour managerBackground;

// The space above the title row and below the list, in both managers.
BaseSize<int> managerMargin();

// A manager's head: its grey title and the plus button beside it, on the
// manager's ground.
struct ManagerHead {
    QvLabel* title;
    QvButton* plusButton;
};
ManagerHead createManagerHead(wxWindow* manager, const wxString& title, int plusButtonId);

// The scroll panel that holds a manager's labels, with the managers' scroll
// bar colour.
QvScrollPanel* createManagerList(wxWindow* manager, int scrollBarId);

// Whether the screen point lies on the window's screen rectangle.
bool containsScreenPoint(const wxWindow* window, wxPoint onScreen);

// The title row above a manager's list: margin, title taking the free
// width, the button at the right end, margin.
void addTitleRow(PPISupport& sizes, wxSizer* column, wxWindow* title, wxWindow* button,
                 const BaseSize<int>& leftMargin, const BaseSize<int>& rightMargin);

// What a manager that takes dropped labels tells the shared tracking.
struct DropTracking {
    GlobalEventCatcher* catcher;
    // Drops land only inside it.
    const wxWindow* area;
    // Over the manager's tool popup no marker shows and nothing drops.
    std::function<bool(wxPoint)> isOverPopup;
    std::function<void()> hideMarker;
    std::function<void(wxMouseEvent&)> updateMarker;
    // A marker is shown for the drag that was released.
    std::function<bool()> isDropReady;
    // Answers false when it consumed the release.
    std::function<bool()> takeDrop;
};

// The manager's global catcher for the left button and, while a press that
// began inside it is held, for motion and the release: the marker follows
// the pointer and the release drops. True lets the event go on.
bool trackDrop(const DropTracking& tracking, wxEvent& event);
