// The view switch: when the view selector announces a new view, the old view
// remembers which of its windows had the focus and goes inactive, the new one
// becomes active, is shown and gets the focus. It also turns the eight view
// hotkeys into view changes.
#pragma once

#include "components/ViewSignals.h"
#include "gui/GlobalEventCatcher.h"

#include <wx/weakref.h>
#include <wx/window.h>

#include <functional>
#include <map>

class ViewArea;
class ViewPanelArea;
class ViewSelector;

class ViewSelectorViewAreaController : public GlobalEventCatcher, public ActionListener {
public:
    // Joins the key-down catchers at the back.
    ViewSelectorViewAreaController();
    ~ViewSelectorViewAreaController() override;

    void setViewSelector(ViewSelector* selector);
    void setViewPanelArea(ViewPanelArea* area) { viewPanelArea = area; }
    ViewArea* getCurrentViewArea() const { return currentViewArea; }

    SlotResult onViewSelectorAction(ViewSelectorActionSlotData data);
    // Gives the shown view the focus as a switch to it does: its forced
    // window, the one it had when it was left, its default window, each only
    // when it is shown and enabled; else the keyboard home. False without a
    // shown view.
    bool focusCurrentView();
    // Where the keys go when the shown view has no window that takes them
    // (an empty view): the main window's own rule. Without one the view
    // itself is asked.
    void setKeyboardHome(std::function<void()> home) { keyboardHome = std::move(home); }
    // A view hotkey selects its view and is consumed (false), also when that
    // view shows already; any other key goes on (true).
    bool catchGlobalEvent(wxEvent& event) override;

private:
    ViewPanelArea* viewPanelArea = nullptr;
    ViewArea* currentViewArea = nullptr;
    ViewSelector* viewSelector = nullptr;
    std::function<void()> keyboardHome;
    // Per view, the window inside it that had the focus when it was left;
    // a destroyed window reads as null.
    std::map<ViewArea*, wxWeakRef<wxWindow>> lastFocus;
};
