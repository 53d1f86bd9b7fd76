// The strip of view tabs above the views: one tab per view, the shown view's
// tab toggled. It owns the choice of the current view and announces every
// change (VIEW_SELECTED); the view switch controller does the switching.
#pragma once

#include "components/ViewSignals.h"
#include "components/Component.h"

#include <wx/panel.h>

#include <vector>

class SelectorTab;
class ViewArea;
class wxBoxSizer;

struct ViewSelectorData {
    // Tabs at the left, in order.
    std::vector<ViewArea*> leftViews;
    // Tabs at the right end, after a stretching space.
    std::vector<ViewArea*> rightViews;

    bool operator==(const ViewSelectorData&) const = default;
};

struct ViewSelectorState {
    ViewArea* selectedView = nullptr;
};

class ViewSelector : public wxPanel,
                     public DataTransceiver<ViewSelectorData, ViewSelectorState>,
                     public ViewSelectorActionObserveable {
public:
    inline static const wxColour background{36, 36, 36};

    ViewSelector(wxWindow* parent, wxWindowID id = 153, const wxPoint& position = wxDefaultPosition);
    ~ViewSelector() override;

    // Builds a tab per view of the display list (left views without repeats,
    // then the right views not yet in it) and selects the first left view;
    // lists equal to the stored ones change nothing.
    void setData(const ViewSelectorData& newData) override;
    // Selects the view and announces it; the selected view again, or a
    // selector without tabs, does nothing.
    void select(ViewArea* view);
    // The first view of the display list with that window id; none: nothing.
    void selectView(int id);
    // The neighbour of the selected view, wrapping at both ends; nothing
    // while no view is selected.
    void selectNextView(bool forward);
    // The selected view's window id, -1 while none is selected.
    int getCurrentViewId() const;
    ViewArea* getSelectedElement() const { return state.selectedView; }
    wxBoxSizer* getTabSizer() const { return tabSizer; }
    const std::vector<SelectorTab*>& getTabs() const { return tabs; }
    const std::vector<ViewArea*>& getDisplayList() const { return displayList; }

protected:
    void initControllers() override {}
    void initElements() override;
    void initConnections() override {}

private:
    void rebuildTabs();
    void onTabButton(wxCommandEvent& event);

    wxBoxSizer* tabSizer = nullptr;
    std::vector<SelectorTab*> tabs;
    std::vector<ViewArea*> displayList;
    int currentIndex = -1;
};
