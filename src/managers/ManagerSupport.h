// Small pieces the code and group managers share.
#pragma once

#include "gui/BaseSize.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <wx/sizer.h>

#include <algorithm>
#include <functional>
#include <vector>

class EntityLabel;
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
// The space above and below each label of a manager's list.
BaseSize<int> managerLabelGap();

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

// The list lays out again and repaints; a label that changed its height
// alone is no change to the panel's own layout shortcut, so the full pass is
// asked for.
void relayoutManagerList(QvScrollPanel* list);

// The labels among the sizer's items, top to bottom.
template <class Label>
std::vector<Label*> labelsInSizer(wxSizer* sizer)
{
    std::vector<Label*> labels;
    if (!sizer)
        return labels;
    for (wxSizerItem* item : sizer->GetChildren()) {
        if (auto* label = dynamic_cast<Label*>(item->GetWindow()))
            labels.push_back(label);
    }
    return labels;
}

// Each label wraps its name anew to the width in at most the lines.
template <class Label>
void refitManagerLabels(const std::vector<Label*>& labels, int lines, int width)
{
    for (Label* label : labels) {
        label->setMaxLines(lines);
        label->InvalidateBestSize();
        label->fitToWidth(wxSize(width, -1));
    }
}

// Puts the label into the list's sizer at the index (at most its end), with
// the label gap registered among the manager's scaled borders, and wraps it to
// the width, so its first layout gives it its full height.
void insertManagerLabel(PPISupport& sizes, wxSizer* list, size_t index, EntityLabel* label, int width);
// Takes the label out of the list's sizer and its gap out of the borders.
void detachManagerLabel(PPISupport& sizes, wxSizer* list, wxWindow* label);

// Where a label dropped at the height y (in the list's coordinates) lands:
// before the first label whose middle lies at or below y, or past the last.
// The labels stand in order, so the place is found by halving.
template <class Label>
size_t dropIndexAt(const std::vector<Label*>& labels, int y)
{
    const auto before = std::partition_point(labels.begin(), labels.end(), [y](const Label* label) {
        return label->GetPosition().y + label->GetSize().y / 2 < y;
    });
    return size_t(before - labels.begin());
}

// The drop marker, a bar of its own between a list's labels: put in at the
// index and shown, or taken out and hidden (true when it was in the list).
void insertDropMarker(wxSizer* list, wxWindow* marker, size_t index);
bool takeOutDropMarker(wxSizer* list, wxWindow* marker);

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
