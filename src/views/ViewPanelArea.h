// The region below the view selector that holds the six views: it creates
// them, keeps them by view id, shows one at a time and resets them all when a
// project is loaded, imported or made. Which view shows is the view switch's
// choice.
#pragma once

#include "components/Component.h"

#include <wx/panel.h>

#include <functional>
#include <map>
#include <vector>

class ViewArea;
class TableData;

struct ViewPanelData {};
struct ViewPanelState {
    ViewArea* currentView = nullptr;
};

// Makes one view, with the view panel area as parent, ready to use.
using ViewFactory = std::function<ViewArea*(wxWindow* parent)>;

// The factories of the six views in creation order: text, selective, group,
// summary, search, table (ViewFactories.cpp).
std::vector<ViewFactory> viewFactories();

class ViewPanelArea : public wxPanel, public Component<ViewPanelData, ViewPanelState> {
public:
    static ViewPanelArea* create(wxWindow* parent);
    // With other factories (tests, benchmarks).
    static ViewPanelArea* create(wxWindow* parent, const std::vector<ViewFactory>& factories);
    ~ViewPanelArea() override;

    // The view registered under the id, or null.
    ViewArea* getViewArea(int id) const;
    const std::map<int, ViewArea*>& getViews() const { return views; }
    ViewArea* getCurrentView() const { return state.currentView; }
    // Hides the view shown and shows the registered view of the same window
    // id; a null or unregistered view changes nothing.
    void showView(ViewArea* view);
    // Resets every view in ascending order of id.
    void resetViewAreas();
    // The table the table view shows now, for the Excel export of the
    // current view; null without a table view or without a table.
    const TableData* getCurrentTable() const;

protected:
    explicit ViewPanelArea(wxWindow* parent);
    void initControllers() override {}
    void initElements() override;
    void initConnections() override {}

private:
    std::vector<ViewFactory> factories;
    std::map<int, ViewArea*> views;
};

