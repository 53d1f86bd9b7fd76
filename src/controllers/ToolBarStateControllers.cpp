/*
 * Two controllers turn what the window and the project hold into on or off states for export
 * entries, and push those states to the listed tool bars. Handlers ignore their argument and call
 * updateToolBars, which works the answer out afresh from the sources, so a missed or repeated
 * event leaves no stale count behind. The one thing remembered from events is searchFinished. The
 * first controller has to be given the view selector before its rule can say yes, and the text and
 * group views also need their filter or manager. Both controllers list tool bars through
 * listToolBar, whose subscription takes them out again.
 */
#include "controllers/ToolBarStateControllers.h"

#include "controllers/ControlledToolBar.h"
#include "data/Code.h"
#include "data/Project.h"
#include "filters/data/FilterBase.h"
#include "managers/GroupManager.h"

#include <algorithm>

namespace {

// The view areas' window ids.
constexpr int tableView = 269;
constexpr int searchView = 273;
constexpr int selectiveView = 275;
constexpr int textView = 283;
constexpr int groupView = 285;

// Item comes first because it cannot be deduced from the argument: callers name it, as in
// holdsLiving<Text>(texts), and List follows by itself. An empty list, or one whose entries have
// all expired, answers false.
template <class Item, class List>
bool holdsLiving(const List& items)
{
    return std::any_of(items.begin(), items.end(), [](const std::weak_ptr<Item>& item) { return !item.expired(); });
}

// Registers the tool bar in the list until the subscription ends.
Subscription listToolBar(std::vector<ControlledToolBar*>& toolBars, ControlledToolBar* toolBar,
                         const std::shared_ptr<char>& alive)
{
    toolBars.push_back(toolBar);
    // The action holds the list by reference, so it must not run once the controller that owns the
    // list is gone; the alive token is handed over with it for that reason. Ending it drops every
    // entry of this tool bar, also one listed twice.
    return Subscription(alive, [&toolBars, toolBar] { std::erase(toolBars, toolBar); });
}

} // namespace

// ---- The current view's entry --------------------------------------------------------

ToolBarExportViewController* ToolBarExportViewController::getInstance()
{
    // Never deleted, so the pointer stays valid until the program ends, also for widgets destroyed
    // late.
    static auto* instance = new ToolBarExportViewController();
    return instance;
}

Subscription ToolBarExportViewController::addToolBar(ControlledToolBar* toolBar)
{
    return listToolBar(toolBars, toolBar, alive);
}

Subscription ToolBarExportViewController::setViewSelector(CurrentViewSource* source)
{
    viewSource = source;
    source->getViewSelectorActions().connect(ViewSelectorAction::VIEW_SELECTED,
                                             &ToolBarExportViewController::onViewSelectorAction, this);
    // The pointer is cleared only if it is still this source. When selector B was set after A,
    // ending A's subscription leaves B in place.
    return Subscription(alive, [this, source] {
        if (viewSource == source)
            viewSource = nullptr;
    });
}

Subscription ToolBarExportViewController::setGroupManager(GroupManager* manager)
{
    groupManager = manager;
    // The base class is named so that the connect of this signal is the one called. A selected
    // group matters only to the group view, but the whole rule runs again anyway.
    manager->GroupManagerActionObserveable::connect(GroupManagerAction::SELECT_GROUP,
                                                    &ToolBarExportViewController::onGroupManagerAction, this);
    // As with the view selector, a manager that has been replaced in the meantime does not clear
    // its successor.
    return Subscription(alive, [this, manager] {
        if (groupManager == manager)
            groupManager = nullptr;
    });
}

Subscription ToolBarExportViewController::setTableSelector(SelectorActionObserveable* selector)
{
    // The selector is not kept in a member, so the subscription has nothing to forget and is
    // empty. The cell count is read from the view source instead.
    selector->connect(SelectorAction::SELECTED, &ToolBarExportViewController::onSelectorAction, this);
    return Subscription();
}

Subscription ToolBarExportViewController::setSearchFilter(SearchFilterActionObserveable* filter)
{
    filter->connect(SearchFilterAction::SEARCH_FINISHED, &ToolBarExportViewController::onSearchFinished, this);
    filter->connect(SearchFilterAction::RESET_SEARCH, &ToolBarExportViewController::onSearchReset, this);
    return Subscription();
}

Subscription ToolBarExportViewController::filterLink(FilterActionObserveable* filter)
{
    filter->connect(FilterAction::FILTER_CHANGED, &ToolBarExportViewController::onFilterAction, this);
    return Subscription();
}

Subscription ToolBarExportViewController::setTextFilter(FilterActionObserveable* filter, FilterDataInterface* data)
{
    // filter announces changes, data is read by the rule; both usually are the same object seen
    // through two interfaces. Only data is stored, so only data needs a subscription with an
    // action.
    filterLink(filter);
    textFilter = data;
    return Subscription(alive, [this, data] {
        if (textFilter == data)
            textFilter = nullptr;
    });
}

Subscription ToolBarExportViewController::setTextTableFilter(FilterActionObserveable* filter)
{
    return filterLink(filter);
}

Subscription ToolBarExportViewController::setCodeTableFilter(FilterActionObserveable* filter)
{
    return filterLink(filter);
}

Subscription ToolBarExportViewController::setSummaryFilter(FilterActionObserveable* filter)
{
    return filterLink(filter);
}

Subscription ToolBarExportViewController::addSelectiveFilter(FilterActionObserveable* filter, FilterDataInterface* data)
{
    filterLink(filter);
    // Both selections of the selective view land in this one list, and the rule needs a code in
    // just one of them.
    selectiveFilters.push_back(data);
    return Subscription(alive, [this, data] { std::erase(selectiveFilters, data); });
}

bool ToolBarExportViewController::isCurrentViewExportable() const
{
    if (!viewSource)
        return false;
    const int id = viewSource->getCurrentViewId();
    // A command that would do nothing is never offered.
    if (!viewSource->hasViewExport(id))
        return false;
    // By now the window is known to have an export for the view; each case only asks whether there
    // is something to export. With textView in front and a filter whose texts have all expired,
    // the entry is off.
    switch (id) {
    case tableView: return viewSource->getCurrentTableCellCount() > 0;
    case searchView: return searchFinished;
    case selectiveView:
        return std::any_of(selectiveFilters.begin(), selectiveFilters.end(),
                           [](const FilterDataInterface* filter) { return !filter->getFilterData().isCodeListEmpty(); });
    case textView: return textFilter && holdsLiving<Text>(textFilter->getFilterData().getTexts());
    // The export takes the first selected group that still exists.
    case groupView: return groupManager && holdsLiving<Group>(groupManager->getSelectedGroups());
    // A view that gains an export in the window stays switched off until it gets a case here.
    default: return false;
    }
}

void ToolBarExportViewController::updateToolBars()
{
    // Worked out once, so that all tool bars get the same state. The loop runs over a copy because
    // a list changed during a call would invalidate its iterators.
    const bool exportable = isCurrentViewExportable();
    for (ControlledToolBar* toolBar : std::vector<ControlledToolBar*>(toolBars))
        toolBar->setExportCurrentViewEnabled(exportable);
}

SlotResult ToolBarExportViewController::onViewSelectorAction(ViewSelectorActionSlotData)
{
    updateToolBars();
    return SlotResult::NEXT_SLOT;
}

SlotResult ToolBarExportViewController::onGroupManagerAction(GroupManagerActionSlotData)
{
    updateToolBars();
    return SlotResult::NEXT_SLOT;
}

SlotResult ToolBarExportViewController::onSelectorAction(SelectorActionSlotData)
{
    updateToolBars();
    return SlotResult::NEXT_SLOT;
}

SlotResult ToolBarExportViewController::onSearchFinished(SearchFilterActionSlotData)
{
    // The flag has to be set before the update, which reads it. It says that a search ended, not
    // that it found something.
    searchFinished = true;
    updateToolBars();
    return SlotResult::NEXT_SLOT;
}

SlotResult ToolBarExportViewController::onSearchReset(SearchFilterActionSlotData)
{
    searchFinished = false;
    updateToolBars();
    return SlotResult::NEXT_SLOT;
}

SlotResult ToolBarExportViewController::onFilterAction(FilterActionSlotData)
{
    updateToolBars();
    return SlotResult::NEXT_SLOT;
}

// ---- The frequency table's entry ----------------------------------------------------

ToolBarRegistriesController* ToolBarRegistriesController::getInstance()
{
    static auto* instance = new ToolBarRegistriesController();
    return instance;
}

ToolBarRegistriesController::ToolBarRegistriesController()
{
    // The condition has three parts that change independently, the current project, its codes and
    // its documents, hence three registries.
    CodeRegistry::addObserver(this, true);
    DocumentRegistry::addObserver(this, true);
    ProjectRegistry::addObserver(this, true);
}

ToolBarRegistriesController::~ToolBarRegistriesController()
{
    endSubscriptions(*this);
}

Subscription ToolBarRegistriesController::addToolBar(ControlledToolBar* toolBar)
{
    // Listed first, then updated: the new tool bar is already in the list and gets the present
    // state at once, without waiting for a registry event.
    Subscription link = listToolBar(toolBars, toolBar, alive);
    updateToolBars();
    return link;
}

void ToolBarRegistriesController::updateToolBars()
{
    const auto project = ProjectRegistry::getCurrentProject();
    // The order matters: without a current project the first test ends the expression before the
    // pointer is used.
    const bool enabled = project && !project->getCodes().empty() && !DocumentRegistry::getDocuments(project).empty();
    for (ControlledToolBar* toolBar : std::vector<ControlledToolBar*>(toolBars))
        toolBar->setExportDistributionEnabled(enabled);
}
