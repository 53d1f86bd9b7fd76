#include "views/ViewSelectorViewAreaController.h"

#include "base/ActionTable.h"
#include "base/Constants.h"
#include "base/HotkeyManager.h"
#include "gui/DrawingUtils.h"

#include <wx/panel.h>
#include "views/ViewArea.h"
#include "views/ViewPanelArea.h"
#include "views/ViewSelector.h"

ViewSelectorViewAreaController::ViewSelectorViewAreaController()
{
    registerCatcher(this, wxEVT_KEY_DOWN, false);
}

ViewSelectorViewAreaController::~ViewSelectorViewAreaController()
{
    lastFocus.clear();
}

void ViewSelectorViewAreaController::setViewSelector(ViewSelector* selector)
{
    viewSelector = selector;
    if (selector)
        selector->connect(ViewSelectorAction::VIEW_SELECTED, &ViewSelectorViewAreaController::onViewSelectorAction,
                          this);
}

SlotResult ViewSelectorViewAreaController::onViewSelectorAction(ViewSelectorActionSlotData data)
{
    auto* selector = data.as<ViewSelector>();
    // An announcement without a chosen view leaves the shown one as it is.
    ViewArea* view = selector ? selector->getSelectedElement() : nullptr;
    if (!view)
        return SlotResult::NEXT_SLOT;
    if (currentViewArea) {
        wxWindow* focus = wxWindow::FindFocus();
        if (focus && isWindowWithin(currentViewArea, focus))
            lastFocus[currentViewArea] = focus;
        currentViewArea->setActive(false);
    }
    view->setActive(true);
    currentViewArea = view;
    if (viewPanelArea)
        viewPanelArea->showView(view);

    focusCurrentView();
    return SlotResult::NEXT_SLOT;
}

namespace {

// Shown on screen, enabled and willing itself: a window that holds the
// focus then gets the keys. No panel: GTK gives the focus to a panel's
// controls only, and a panel that seems to hold it gets no key.
bool takesKeyboard(const wxWindow* window)
{
    return window && !dynamic_cast<const wxPanel*>(window) && window->IsShownOnScreen() && window->IsEnabled() &&
           window->IsFocusable();
}

// The window itself, or for a panel the first window inside it, depth first,
// that takes the keyboard; null when none does.
wxWindow* keyboardWindowOf(wxWindow* window)
{
    if (!window || takesKeyboard(window))
        return window;
    if (!dynamic_cast<wxPanel*>(window) || !window->IsShownOnScreen() || !window->IsEnabled())
        return nullptr;
    for (wxWindow* child : window->GetChildren())
        if (wxWindow* inner = child->IsTopLevel() ? nullptr : keyboardWindowOf(child))
            return inner;
    return nullptr;
}

} // namespace

bool ViewSelectorViewAreaController::focusCurrentView()
{
    ViewArea* view = currentViewArea;
    if (!view || !view->IsShownOnScreen())
        return false;
    // An empty view disables or hides the window it would give the focus
    // (an editor without text, a table behind its hint): the next rule
    // answers, so that some window of the program always has the keys.
    wxWindow* target = keyboardWindowOf(view->getForcedFocusWindow());
    if (!target) {
        const auto remembered = lastFocus.find(view);
        target = remembered != lastFocus.end() ? keyboardWindowOf(remembered->second.get()) : nullptr;
    }
    if (!target)
        target = keyboardWindowOf(view->getDefaultFocusWindow());
    // The view's panel is no home for the keys: GTK gives the focus to no
    // panel that holds controls, and passing it on, the toolkit chooses by
    // its memory of the focus, which may lie in a panel hidden since.
    if (target)
        target->SetFocus();
    else if (keyboardHome)
        keyboardHome();
    else
        view->SetFocus();
    return true;
}

bool ViewSelectorViewAreaController::catchGlobalEvent(wxEvent& event)
{
    if (event.GetEventType() != wxEVT_KEY_DOWN || !viewSelector)
        return true;
    const auto* key = dynamic_cast<const wxKeyEvent*>(&event);
    if (!key)
        return true;
    namespace ids = command_ids;
    // The handlers of the action table's view rows: the view each chooses,
    // or a step through the tabs.
    struct ViewKey {
        int action;
        int viewId;
        bool forward = true;
    };
    static const ViewKey viewKeys[] = {
        {ids::viewText, view_id::TEXT},   {ids::viewSelection, view_id::SELECTIVE},
        {ids::viewGroup, view_id::GROUP}, {ids::viewSummary, view_id::SUMMARY},
        {ids::viewTable, view_id::TABLE}, {ids::viewSearch, view_id::SEARCH},
        {ids::viewNext, 0, true},         {ids::viewPrevious, 0, false},
    };
    const ActionRow* row = HotkeyManager::getInstance()->findMatchingAction(*key, ActionPart::viewSelector);
    if (row == nullptr)
        return true;
    for (const ViewKey& viewKey : viewKeys) {
        if (viewKey.action != row->id)
            continue;
        if (viewKey.viewId != 0)
            viewSelector->selectView(viewKey.viewId);
        else
            viewSelector->selectNextView(viewKey.forward);
        return false;
    }
    return true;
}
