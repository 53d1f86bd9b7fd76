/*
 * Turns two lists of views into a row of tab buttons and keeps one of the views as the current
 * one. New data goes through setData to rebuildTabs, which fills displayList and tabs index for
 * index, and then the first left view is selected. Clicks, ids and steps to a neighbour pass
 * through selectView to select, which toggles the tabs and sends VIEW_SELECTED.
 */
#include "views/ViewSelector.h"

#include "gui/DrawingUtils.h"
#include "views/SelectorTab.h"
#include "views/ViewArea.h"

#include <wx/sizer.h>

#include <algorithm>

ViewSelector::ViewSelector(wxWindow* parent, wxWindowID id, const wxPoint& position)
    : wxPanel(parent, id, position, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel")
{
    SetBackgroundColour(background);
    init();
}

ViewSelector::~ViewSelector() = default;

// Creates tabSizer, which rebuildTabs uses without a check, so this has to run before the first
// setData.
void ViewSelector::initElements()
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    tabSizer = new wxBoxSizer(wxHORIZONTAL);
    outer->Add(tabSizer, 1, wxEXPAND, 0);
    SetSizer(outer);
    tabSizer->Layout();
}

void ViewSelector::setData(const ViewSelectorData& newData)
{
    if (newData == data)
        return;
    // Stored before the rebuild, because rebuildTabs reads its views from data.
    data = newData;
    rebuildTabs();
    // Without left views nothing is selected: the id stays -1 and selectNextView does nothing
    // until a tab is chosen.
    if (!data.leftViews.empty())
        select(data.leftViews.front());
    if (!tabs.empty())
        relayoutParents(tabs.front(), 2);
}

void ViewSelector::rebuildTabs()
{
    for (SelectorTab* tab : tabs) {
        Unbind(wxEVT_BUTTON, &ViewSelector::onTabButton, this, tab->GetId());
        tab->Destroy();
    }
    tabs.clear();
    tabSizer->Clear(false);
    // select ignores the view already selected, so without this reset the same first view would
    // leave its new tab untoggled and unannounced.
    state.selectedView = nullptr;
    currentIndex = -1;

    displayList.clear();
    auto addUnique = [this](ViewArea* view) {
        if (view && std::find(displayList.begin(), displayList.end(), view) == displayList.end())
            displayList.push_back(view);
    };
    for (ViewArea* view : data.leftViews)
        addUnique(view);
    // With left {A, B} and right {B, C} the list is A, B, C and leftCount is 2, so the space goes
    // in before C. If no right view adds a tab, the index never reaches leftCount and there is no
    // space.
    const size_t leftCount = displayList.size();
    for (ViewArea* view : data.rightViews)
        addUnique(view);

    std::vector<QvGroupedButton*> group;
    for (size_t i = 0; i < displayList.size(); ++i) {
        ViewArea* view = displayList[i];
        SelectorTab* tab = SelectorTab::create(this, view->GetId(), view->getData().label);
        tabs.push_back(tab);
        group.push_back(tab);
        Bind(wxEVT_BUTTON, &ViewSelector::onTabButton, this, view->GetId());
        // The first right view that got a tab of its own starts the right end.
        if (i == leftCount)
            tabSizer->AddStretchSpacer(1);
        tabSizer->Add(tab, 0, 0, 0);
    }
    // Every tab knows the whole group, so a click untoggles any other tab.
    for (SelectorTab* tab : tabs)
        tab->setGroup(std::vector<QvGroupedButton*>(group));
    if (!tabs.empty())
        relayoutParents(tabs.front(), 2);
}

void ViewSelector::select(ViewArea* view)
{
    if (tabs.empty() || view == state.selectedView)
        return;
    state.selectedView = view;
    for (size_t i = 0; i < displayList.size(); ++i) {
        const bool chosen = displayList[i] == view;
        tabs[i]->setToggled(chosen);
        if (chosen)
            currentIndex = static_cast<int>(i);
    }
    tabSizer->Layout();
    notify(ViewSelectorAction::VIEW_SELECTED);
}

void ViewSelector::selectView(int id)
{
    for (ViewArea* view : displayList) {
        if (view->GetId() == id) {
            select(view);
            return;
        }
    }
}

void ViewSelector::selectNextView(bool forward)
{
    const int count = static_cast<int>(tabs.size());
    if (currentIndex < 0 || count == 0)
        return;
    // With 4 tabs, forward from 3 gives 4 % 4 = 0, and back from 0 gives 3 % 4 = 3. Adding count
    // first keeps the dividend from going negative.
    const int target = forward ? (currentIndex + 1) % count : (currentIndex + count - 1) % count;
    selectView(tabs[static_cast<size_t>(target)]->GetId());
}

int ViewSelector::getCurrentViewId() const
{
    return state.selectedView ? state.selectedView->GetId() : -1;
}

void ViewSelector::onTabButton(wxCommandEvent& event)
{
    selectView(event.GetId());
    Layout();
}
