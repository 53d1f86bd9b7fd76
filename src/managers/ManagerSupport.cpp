/*
 * Builds the head, list and title row of a manager and runs the drag tracking that its drops need.
 * The building functions create child windows of the manager or fill its sizers, and register gaps
 * with its PPISupport. trackDrop is the core of a drop: it decides from the event type and the
 * pointer when to call back into the manager, which keeps its own marker and drop state.
 * insertDropMarker and takeOutDropMarker are the steps a manager can use in those callbacks.
 */
#include "managers/ManagerSupport.h"

#include "gui/DrawingUtils.h"
#include "gui/GlobalEventCatcher.h"
#include "gui/PPISupport.h"
#include "gui/QvButton.h"
#include "gui/QvLabel.h"
#include "gui/QvScrollPanel.h"
#include "gui/ScrollPanelWindow.h"
#include "managers/DragState.h"
#include "managers/EntityLabel.h"
#include "managers/ManagerIcons.h"

#include <wx/dcbuffer.h>
#include <wx/sizer.h>
#include <wx/window.h>

#include <algorithm>

const wxColour managerBackground(71, 71, 71);

BaseSize<int> managerMargin() { return BaseSize<int>(32).setStyle0(24); }

BaseSize<int> managerLabelGap() { return BaseSize<int>(2).setStyle0(1); }

void insertManagerLabel(PPISupport& sizes, wxSizer* list, size_t index, EntityLabel* label, int width)
{
    // An index past the end is cut to the end: with 3 items, 9 becomes 3. The border starts at 0
    // because setBorder supplies it next.
    wxSizerItem* item = list->Insert(std::min(index, list->GetItemCount()), label, 0, wxEXPAND | wxTOP | wxBOTTOM, 0);
    sizes.setBorder(item, managerLabelGap());
    label->fitToWidth(wxSize(width, -1));
}

void detachManagerLabel(PPISupport& sizes, wxSizer* list, wxWindow* label)
{
    // The border goes first: Detach deletes the sizer item, and the registration would be left
    // pointing at it.
    if (wxSizerItem* item = list->GetItem(label))
        sizes.unregisterBorder(item);
    list->Detach(label);
}

ManagerHead createManagerHead(wxWindow* manager, const wxString& title, int plusButtonId)
{
    static const wxColour titleColour(179, 178, 178);
    ManagerHead head{new QvLabel(manager, title, false),
                     new QvButton(manager, plusButtonId, BaseSize<wxSize>(22, 22).setStyle0(20, 20), plusIconSvg(),
                                  wxALIGN_CENTER)};
    head.title->SetBackgroundColour(managerBackground);
    head.title->SetForegroundColour(titleColour);
    head.plusButton->SetBackgroundColour(managerBackground);
    return head;
}

QvScrollPanel* createManagerList(wxWindow* manager, int scrollBarId)
{
    auto* list = new QvScrollPanel(manager, wxID_ANY, scrollBarId);
    list->SetBackgroundColour(managerBackground);
    list->setScrollBarColour(wxColour(94, 94, 94));
    // With this style the system does not erase the panel, so its paint handler has to fill the
    // whole ground.
    list->getContentPanel()->SetBackgroundStyle(wxBG_STYLE_PAINT);
    return list;
}

void relayoutManagerList(QvScrollPanel* list)
{
    list->getContentPanel()->setForcePlainLayout(true);
    list->getContentPanel()->Layout();
    list->getContentPanel()->Refresh();
    list->updateLayout();
}

bool containsScreenPoint(const wxWindow* window, wxPoint onScreen)
{
    return wxRect(window->GetScreenPosition(), window->GetSize()).Contains(onScreen);
}

void addTitleRow(PPISupport& sizes, wxSizer* column, wxWindow* title, wxWindow* button,
                 const BaseSize<int>& leftMargin, const BaseSize<int>& rightMargin)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    sizes.addSpacer(row, leftMargin);
    row->Add(title, 1, wxALIGN_CENTER_VERTICAL);
    row->AddStretchSpacer(1);
    row->Add(button, 0);
    sizes.addSpacer(row, rightMargin);
    column->Add(row, 0, wxEXPAND);
}

namespace {

// Motion and release are switched together, so that a followed press always has a release that
// ends the following.
void followPressedMouse(GlobalEventCatcher* catcher, bool on)
{
    if (on) {
        GlobalEventCatcher::registerCatcher(catcher, wxEVT_MOTION, false);
        GlobalEventCatcher::registerCatcher(catcher, wxEVT_LEFT_UP, false);
    } else {
        GlobalEventCatcher::unregisterCatcher(catcher, wxEVT_MOTION);
        GlobalEventCatcher::unregisterCatcher(catcher, wxEVT_LEFT_UP);
    }
}

} // namespace

bool trackDrop(const DropTracking& tracking, wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    const wxPoint pointer = getPointerPosition();
    const bool inside = containsScreenPoint(tracking.area, pointer);
    if (type == wxEVT_LEFT_DOWN) {
        // Only a press inside the manager makes it follow the mouse.
        if (inside)
            followPressedMouse(tracking.catcher, true);
    } else if (type == wxEVT_MOTION) {
        if (!inside || tracking.isOverPopup(pointer))
            tracking.hideMarker();
        else
            tracking.updateMarker(static_cast<wxMouseEvent&>(event));
    } else if (type == wxEVT_LEFT_UP) {
        bool goOn = true;
        // The drop is taken while the marker still stands, so takeDrop can read the place from it.
        // Hiding the marker and ending the following come after, whether or not anything was
        // dropped.
        if (inside && !tracking.isOverPopup(pointer) && tracking.isDropReady())
            goOn = tracking.takeDrop();
        tracking.hideMarker();
        followPressedMouse(tracking.catcher, false);
        return goOn;
    }
    return true;
}

void insertDropMarker(wxSizer* list, wxWindow* marker, size_t index)
{
    // The marker must not be in the sizer already, and the index must not exceed the item count.
    list->Insert(index, marker, 0, wxEXPAND | wxTOP | wxBOTTOM, 1);
    marker->Show();
    relayoutParents(marker, 1);
    marker->Update();
}

// Can be called at any time: a null list or marker gives false. The parents are laid out again
// only if the marker was in the list or still visible, which spares a pass on each motion without
// one.
bool takeOutDropMarker(wxSizer* list, wxWindow* marker)
{
    const bool inList = list && marker && list->GetItem(marker) != nullptr;
    // Detached already while its new place was sought, it may still show.
    const bool shown = inList || (marker && marker->IsShown());
    if (inList)
        list->Detach(marker);
    if (marker)
        marker->Hide();
    if (shown)
        relayoutParents(marker, 1);
    return inList;
}
