// Shows, for the tab a view's selector has chosen, exactly the windows and
// spacers filed under that tab. One window may be filed under several tabs
// (the comparison tab shares those of both single sides): the previous tab is
// hidden before the new one is shown, so what both share stays visible.
#pragma once

#include "components/ControlSignals.h"

#include <map>
#include <vector>

class Selector;
class wxSizerItem;
class wxWindow;

class SelectorVisibilityController : public ActionListener {
public:
    // The area is laid out and refreshed after every change of visibility.
    explicit SelectorVisibilityController(wxWindow* area);

    // Follows the selector's choice; connected behind the handlers already
    // there, before the view's other selector controller.
    void setSelector(Selector* selector);
    // Files a window or spacer under a tab and hides it until that tab shows.
    void addWindow(int elementId, wxWindow* window);
    void addSizerItem(int elementId, wxSizerItem* item);
    // An id without windows changes nothing (not even the layout).
    void showElement(int elementId);
    int getCurrentElementId() const { return currentElementId; }

    SlotResult onSelectorAction(SelectorActionSlotData data);

private:
    void setElementVisible(int elementId, bool visible);

    wxWindow* area;
    std::map<int, std::vector<wxWindow*>> windows;
    std::map<int, std::vector<wxSizerItem*>> sizerItems;
    int currentElementId = -1;
    Selector* selector = nullptr;
};
