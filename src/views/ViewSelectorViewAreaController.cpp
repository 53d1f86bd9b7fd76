#include "views/ViewSelectorViewAreaController.h"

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
    struct ViewKey {
        const wxString& hotkey;
        int viewId;
    };
    static const ViewKey viewKeys[] = {
        {KEY_VIEW_TEXT, view_id::TEXT},       {KEY_VIEW_SELECTION, view_id::SELECTIVE},
        {KEY_VIEW_GROUP, view_id::GROUP},     {KEY_VIEW_SUMMARY, view_id::SUMMARY},
        {KEY_VIEW_DISTRIBUTION, view_id::TABLE}, {KEY_VIEW_SEARCH, view_id::SEARCH},
    };
    HotkeyManager* hotkeys = HotkeyManager::getInstance();
    for (const ViewKey& viewKey : viewKeys) {
        if (hotkeys->matches(*key, viewKey.hotkey)) {
            viewSelector->selectView(viewKey.viewId);
            return false;
        }
    }
    if (hotkeys->matches(*key, KEY_VIEW_FORWARD)) {
        viewSelector->selectNextView(true);
        return false;
    }
    if (hotkeys->matches(*key, KEY_VIEW_BACKWARD)) {
        viewSelector->selectNextView(false);
        return false;
    }
    return true;
}
