// The export menu entries that follow the rest of the window.
//
// ToolBarExportViewController switches "Current view…" on while the view in
// front can be exported: a view the window has an export for, with something
// to export (a text in the text view, a code in either selection of the
// selective view, a group in the group view, a cell in the table view, a
// finished search in the search view). ToolBarRegistriesController switches
// the frequency table export on while the current project has a code and a
// text.
//
// Every widget is registered with a subscription that ends itself: its owner
// keeps it as long as the widget lives, and the controllers never reach a
// widget whose subscription has ended.
#pragma once

#include "base/Subscription.h"
#include "components/ControlSignals.h"
#include "components/FilterSignals.h"
#include "components/ManagerSignals.h"
#include "components/ViewSignals.h"
#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/ProjectRegistry.h"

#include <memory>
#include <vector>

class ControlledToolBar;
class FilterDataInterface;
class GroupManager;

// What the rule reads of the main window's views: the view selector gives it.
class CurrentViewSource {
public:
    virtual ~CurrentViewSource() = default;
    // The selected view's id, -1 for none.
    virtual int getCurrentViewId() const = 0;
    // Whether the window's "Current view…" command exports the view with this id.
    virtual bool hasViewExport(int viewId) const = 0;
    // The cells of the table data the table view shows now; 0 without a
    // table view, a table or table data.
    virtual size_t getCurrentTableCellCount() const = 0;
    // Announces VIEW_SELECTED when another view is chosen.
    virtual ViewSelectorActionObserveable& getViewSelectorActions() = 0;
};

class ToolBarExportViewController : public ActionListener {
public:
    static ToolBarExportViewController* getInstance();
    ToolBarExportViewController() = default;

    [[nodiscard]] Subscription addToolBar(ControlledToolBar* toolBar);
    [[nodiscard]] Subscription setViewSelector(CurrentViewSource* source);
    [[nodiscard]] Subscription setGroupManager(GroupManager* manager);
    // The table view's switch between its two tables.
    [[nodiscard]] Subscription setTableSelector(SelectorActionObserveable* selector);
    [[nodiscard]] Subscription setSearchFilter(SearchFilterActionObserveable* filter);
    [[nodiscard]] Subscription setTextFilter(FilterActionObserveable* filter, FilterDataInterface* data);
    [[nodiscard]] Subscription setTextTableFilter(FilterActionObserveable* filter);
    [[nodiscard]] Subscription setCodeTableFilter(FilterActionObserveable* filter);
    [[nodiscard]] Subscription setSummaryFilter(FilterActionObserveable* filter);
    [[nodiscard]] Subscription addSelectiveFilter(FilterActionObserveable* filter, FilterDataInterface* data);
    // The filters are their own data interface.
    template <class Filter>
    [[nodiscard]] Subscription setTextFilter(Filter* filter)
    {
        return setTextFilter(filter, filter);
    }
    template <class Filter>
    [[nodiscard]] Subscription addSelectiveFilter(Filter* filter)
    {
        return addSelectiveFilter(filter, filter);
    }

    bool isCurrentViewExportable() const;
    void updateToolBars();

    SlotResult onViewSelectorAction(ViewSelectorActionSlotData data);
    SlotResult onGroupManagerAction(GroupManagerActionSlotData data);
    SlotResult onSelectorAction(SelectorActionSlotData data);
    SlotResult onSearchFinished(SearchFilterActionSlotData data);
    SlotResult onSearchReset(SearchFilterActionSlotData data);
    SlotResult onFilterAction(FilterActionSlotData data);

private:
    Subscription filterLink(FilterActionObserveable* filter);

    std::vector<ControlledToolBar*> toolBars;
    CurrentViewSource* viewSource = nullptr;
    GroupManager* groupManager = nullptr;
    FilterDataInterface* textFilter = nullptr;
    std::vector<FilterDataInterface*> selectiveFilters;
    // Survives view switches: back in the search view the entry is on until
    // the search is reset.
    bool searchFinished = false;
    std::shared_ptr<char> alive = std::make_shared<char>();
};

class ToolBarRegistriesController : public CodeRegistryObserver,
                                   public DocumentRegistryObserver,
                                   public ProjectRegistryObserver {
public:
    static ToolBarRegistriesController* getInstance();
    // Observes the registries from now on.
    ToolBarRegistriesController();
    ~ToolBarRegistriesController() override;

    [[nodiscard]] Subscription addToolBar(ControlledToolBar* toolBar);
    // Always the current project: another project's load or removal (a merge
    // source) says nothing about the one the menus export.
    void updateToolBars();

    void codeAdded(Code*) override { updateToolBars(); }
    void codeRemoved(Code*) override { updateToolBars(); }
    void documentAdded(Document*) override { updateToolBars(); }
    void documentRemoved(Document*) override { updateToolBars(); }
    void projectRemoved(const Project::Ptr&) override { updateToolBars(); }
    void projectLoaded(const Project::Ptr&) override { updateToolBars(); }

private:
    std::vector<ControlledToolBar*> toolBars;
    std::shared_ptr<char> alive = std::make_shared<char>();
};
