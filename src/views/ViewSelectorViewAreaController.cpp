#include "views/ViewSelectorViewAreaController.h"

#include "base/Constants.h"
#include "base/HotkeyManager.h"
#include "gui/DrawingUtils.h"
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

    wxWindow* target = view->getForcedFocusWindow();
    if (!target) {
        const auto remembered = lastFocus.find(view);
        if (remembered != lastFocus.end())
            target = remembered->second.get();
    }
    if (!target)
        target = view->getDefaultFocusWindow();
    if (target)
        target->SetFocus();
    else
        view->SetFocus();
    return SlotResult::NEXT_SLOT;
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
