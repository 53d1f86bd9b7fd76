/*
 * Creates the views from a list of factories, registers them by window id and swaps the visible
 * one. showView() changes only visibility and layout; it does not call setActive() on either view,
 * so activating them is up to the caller.
 */
#include "views/ViewPanelArea.h"

#include "tableview/Table.h"
#include "views/TableViewArea.h"
#include "views/ViewArea.h"

#include <wx/sizer.h>

ViewPanelArea::ViewPanelArea(wxWindow* parent)
    : wxPanel(parent, view_id::VIEW_PANEL_AREA, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE,
              "panel")
{
}

ViewPanelArea::~ViewPanelArea() = default;

ViewPanelArea* ViewPanelArea::create(wxWindow* parent)
{
    return create(parent, viewFactories());
}

ViewPanelArea* ViewPanelArea::create(wxWindow* parent, const std::vector<ViewFactory>& factories)
{
    auto* area = new ViewPanelArea(parent);
    area->factories = factories;
    area->init();
    return area;
}

void ViewPanelArea::initElements()
{
    std::vector<ViewArea*> created;
    // An empty factory, or one that returns null, is skipped, so the area also works with fewer
    // than six views.
    for (const ViewFactory& factory : factories) {
        ViewArea* view = factory ? factory(this) : nullptr;
        if (!view)
            continue;
        created.push_back(view);
        views[view->GetId()] = view;
    }
    factories.clear();
    // Text, group, selective, summary, search, table from top to bottom;
    // only one shows at a time, so the order only matters to the sizer.
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    for (int id : {view_id::TEXT, view_id::GROUP, view_id::SELECTIVE, view_id::SUMMARY, view_id::SEARCH,
                   view_id::TABLE}) {
        if (ViewArea* view = getViewArea(id))
            sizer->Add(view, 1, wxEXPAND, 0);
    }
    // Picks up views whose ids are not in the list above. The GetItem() test keeps a view from
    // being added to the sizer twice.
    for (const auto& [id, view] : views) {
        if (!sizer->GetItem(view))
            sizer->Add(view, 1, wxEXPAND, 0);
    }
    SetSizer(sizer);
    // Goes through the created list rather than the map: if two views had the same id, the map
    // would keep only the later one, but both must be hidden.
    for (ViewArea* view : created)
        view->Hide();
    Layout();
}

ViewArea* ViewPanelArea::getViewArea(int id) const
{
    const auto found = views.find(id);
    return found == views.end() ? nullptr : found->second;
}

void ViewPanelArea::showView(ViewArea* view)
{
    if (!view)
        return;
    ViewArea* registered = getViewArea(view->GetId());
    if (!registered)
        return;
    // The old view is hidden before the new one is shown, and Layout() then gives the shown view
    // the whole area. Passing the current view again hides and reshows it.
    if (state.currentView)
        state.currentView->Hide();
    registered->Show();
    state.currentView = registered;
    Layout();
}

void ViewPanelArea::resetViewAreas()
{
    for (const auto& [id, view] : views)
        view->reset();
}

// Each step may yield null: no table view under the id, a view of another type, or no current
// table.
const TableData* ViewPanelArea::getCurrentTable() const
{
    const auto* tableView = dynamic_cast<const TableViewArea*>(getViewArea(view_id::TABLE));
    const Table* table = tableView ? tableView->getCurrentTable() : nullptr;
    return table ? table->getCurrentTableData() : nullptr;
}
