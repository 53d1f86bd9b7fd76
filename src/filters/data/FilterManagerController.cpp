/*
 * Turns signals from filters and from a manager into one shared selection, once per entity kind.
 * Activation, deactivation, a filter's own list change and the removal of an active filter all end
 * in deliverUnion(), which rebuilds the union and hands it to the manager. A change in the manager
 * runs the other way first: it is split into removed and added entries, applied to the active
 * filters, and then the union goes back. The updating flag ties both directions together, so what
 * a delivery triggers does not start another round. Registrations find their controllers through
 * the living FilterContext, which must therefore exist before a filter is built.
 */
#include "filters/data/FilterManagerController.h"

#include <algorithm>

#include "data/Code.h"
#include "data/Group.h"
#include "data/Text.h"
#include "filters/data/FilterContext.h"
#include "filters/data/ListUtils.h"

#include <stdexcept>

namespace {
namespace filter_manager_detail {

// Raised while the controller delivers, so the echoes of its own deliveries
// (a manager or a filter announcing the list it was just given) are dropped;
// lowered again on every way out.
class UpdatingScope {
public:
    // The earlier value is remembered because scopes nest: a filter removed while
    // managerSelectionChanged() is serving others opens a second scope, and leaving that one must
    // not lower the flag for the outer delivery.
    explicit UpdatingScope(bool& flag) : flag(flag), previous(flag) { flag = true; }
    UpdatingScope(const UpdatingScope&) = delete;
    UpdatingScope& operator=(const UpdatingScope&) = delete;
    ~UpdatingScope() { flag = previous; }

private:
    bool& flag;
    bool previous;
};

} // namespace filter_manager_detail
} // namespace

using filter_manager_detail::UpdatingScope;

template <class Entity>
typename FilterManagerController<Entity>::Entry* FilterManagerController<Entity>::find(const Interface* filter)
{
    // The returned pointer goes into the vector, so it holds only until filters gains or loses an
    // entry.
    auto found = std::find_if(filters.begin(), filters.end(), [filter](const Entry& e) { return e.filter == filter; });
    return found == filters.end() ? nullptr : &*found;
}

template <class Entity>
bool FilterManagerController<Entity>::isRegistered(const Interface* filter) const
{
    return std::any_of(filters.begin(), filters.end(), [filter](const Entry& e) { return e.filter == filter; });
}

template <class Entity>
void FilterManagerController<Entity>::addFilter(Interface* filter)
{
    if (!filter || isRegistered(filter))
        return;
    // A new filter starts inactive and adds nothing to the union until its next ACTIVATE signal.
    filters.push_back({filter, false});
    // The data interface need not share a base with the signal class, so this casts across the
    // object; a filter without these signals stays registered but is never marked active.
    if (auto* signals = dynamic_cast<FilterActionObserveable*>(filter)) {
        signals->connect(FilterAction::ACTIVATE, &FilterManagerController::onFilterActivated, this);
        signals->connect(FilterAction::DEACTIVATE, &FilterManagerController::onFilterDeactivated, this);
    }
    if (auto* list = dynamic_cast<ListObserveable*>(filter))
        list->connect(0, &FilterManagerController::onFilterListAction, this);
}

template <class Entity>
void FilterManagerController<Entity>::removeFilter(Interface* filter)
{
    Entry* entry = find(filter);
    if (!entry)
        return;
    // Copied before the erase, after which entry no longer points to this filter's record.
    const bool wasActive = entry->active;
    std::erase_if(filters, [filter](const Entry& e) { return e.filter == filter; });
    if (auto* signals = dynamic_cast<FilterActionObserveable*>(filter)) {
        signals->disconnect(FilterAction::ACTIVATE, &FilterManagerController::onFilterActivated, this);
        signals->disconnect(FilterAction::DEACTIVATE, &FilterManagerController::onFilterDeactivated, this);
    }
    if (auto* list = dynamic_cast<ListObserveable*>(filter))
        list->disconnect(0, &FilterManagerController::onFilterListAction, this);
    // The entry is already gone here, so the union lacks its list. An inactive filter contributed
    // nothing, and the manager is left alone.
    if (wasActive) {
        UpdatingScope guard(updating);
        deliverUnion();
    }
}

template <class Entity>
void FilterManagerController<Entity>::setManager(FilterSelectionHolder<Entity>* newManager)
{
    manager = newManager;
    lastManagerSelection = manager ? ListUtils::living(manager->getSelection()) : List();
}

template <class Entity>
std::vector<typename FilterManagerController<Entity>::Interface*>
FilterManagerController<Entity>::getActiveFilters() const
{
    std::vector<Interface*> result;
    for (const Entry& entry : filters)
        if (entry.active)
            result.push_back(entry.filter);
    return result;
}

template <class Entity>
typename FilterManagerController<Entity>::List FilterManagerController<Entity>::collectFilterLists() const
{
    List result;
    // With A holding [1, 2] registered before B holding [2, 3], the first pass gives [1, 2] and
    // the second puts B in front: [2, 3, 1].
    for (Interface* filter : getActiveFilters())
        result = ListUtils::unite(ListUtils::living(Access::get(*filter)), result);
    return result;
}

template <class Entity>
void FilterManagerController<Entity>::deliverUnion()
{
    List selection = collectFilterLists();
    if (!manager)
        return;
    // Order is ignored, so a manager showing [1, 2] is not given [2, 1]. When no filter is active
    // the union is empty, and a manager that still shows something is cleared.
    if (!ListUtils::sameEntries(selection, ListUtils::living(manager->getSelection())))
        manager->setSelection(selection);
    lastManagerSelection = std::move(selection);
}

template <class Entity>
void FilterManagerController<Entity>::managerSelectionChanged()
{
    if (updating || !manager)
        return;
    UpdatingScope guard(updating);
    // Suppose A holds [1], B holds [2] and the manager goes from [1, 2] to [2, 3]. Removed is [1]
    // and added is [3], so A becomes [3] and B [2, 3]; their union [2, 3] matches the manager,
    // which is not set again.
    const List current = ListUtils::living(manager->getSelection());
    const List previous = ListUtils::living(lastManagerSelection);
    const List removed = ListUtils::difference(previous, current);
    const List added = ListUtils::difference(current, previous);
    // Stored before the early return, so that changes made while no filter is active are not
    // counted as new in a later comparison.
    lastManagerSelection = current;
    // The loop runs over a copy because setting a list may register or remove filters. A pointer
    // from it is only compared by address until isRegistered() confirms it.
    const std::vector<Interface*> active = getActiveFilters();
    if (active.empty())
        return;
    for (Interface* filter : active) {
        // A filter that left while an earlier one was being served is skipped.
        if (!isRegistered(filter))
            continue;
        Access::set(*filter, ListUtils::unite(ListUtils::difference(Access::get(*filter), removed), added));
    }
    // A filter may keep less than it was given (the summary holds one entity):
    // the manager then shows what the filters hold.
    deliverUnion();
}

template <class Entity>
SlotResult FilterManagerController<Entity>::onFilterActivated(FilterActionSlotData data)
{
    // A sender that is not of this kind casts to null, which matches no entry because addFilter()
    // refuses null.
    Entry* entry = find(dynamic_cast<Interface*>(data.observeable));
    if (!entry || entry->active)
        return SlotResult::NEXT_SLOT;
    // Unlike onFilterListAction(), this does not test updating first, so an activation during a
    // delivery still counts.
    UpdatingScope guard(updating);
    entry->active = true;
    deliverUnion();
    return SlotResult::NEXT_SLOT;
}

template <class Entity>
SlotResult FilterManagerController<Entity>::onFilterDeactivated(FilterActionSlotData data)
{
    Entry* entry = find(dynamic_cast<Interface*>(data.observeable));
    if (!entry || !entry->active)
        return SlotResult::NEXT_SLOT;
    UpdatingScope guard(updating);
    // Lowered before the union is built, so this filter's list drops out of it.
    entry->active = false;
    deliverUnion();
    return SlotResult::NEXT_SLOT;
}

template <class Entity>
SlotResult FilterManagerController<Entity>::onFilterListAction(typename ListObserveable::SlotData data)
{
    if (updating)
        return SlotResult::NEXT_SLOT;
    Entry* entry = find(dynamic_cast<Interface*>(data.observeable));
    if (!entry || !entry->active)
        return SlotResult::NEXT_SLOT;
    UpdatingScope guard(updating);
    deliverUnion();
    return SlotResult::NEXT_SLOT;
}

// The member functions are defined only in this source file and the header declares these
// instantiations extern, so a further entity kind needs a line here as well as its own
// FilterListAccess.
template class FilterManagerController<Text>;
template class FilterManagerController<Code>;
template class FilterManagerController<Group>;

FilterContext::FilterContext()
    : texts(std::make_shared<TextFilterManagerController>()),
      codes(std::make_shared<CodeFilterManagerController>()),
      groups(std::make_shared<GroupFilterManagerController>())
{
}

FilterContext::~FilterContext() = default;

namespace {

// The controller of the innermost living context. Without one, a part was
// built outside start-up and outside a test that made its context: a fault
// of the caller's, named here rather than hidden by a context of the run's.
template <class Controller>
const std::shared_ptr<Controller>& providedController(std::shared_ptr<Controller> FilterContext::*controller)
{
    const auto& provided = FilterContext::provided(controller);
    if (!provided)
        throw std::logic_error("no filter context lives: start-up or the test makes one (FilterContext)");
    return provided;
}

} // namespace

// The reference does not keep the controller alive, so it must not be held beyond the context that
// owns it.
TextFilterManagerController& TextFilterManagerController::getInstance()
{
    return *providedController(&FilterContext::texts);
}

CodeFilterManagerController& CodeFilterManagerController::getInstance()
{
    return *providedController(&FilterContext::codes);
}

GroupFilterManagerController& GroupFilterManagerController::getInstance()
{
    return *providedController(&FilterContext::groups);
}

FilterManagerRegistration::FilterManagerRegistration(TextFilterDataInterface* texts, CodeFilterDataInterface* codes,
                                                     GroupFilterDataInterface* groups)
    : texts(texts),
      codes(codes),
      groups(groups),
      textController(providedController(&FilterContext::texts)),
      codeController(providedController(&FilterContext::codes)),
      groupController(providedController(&FilterContext::groups))
{
    // All three lookups are done before the first addFilter(), so a missing context throws with no
    // list registered. Null lists are ignored by addFilter().
    textController.lock()->addFilter(texts);
    codeController.lock()->addFilter(codes);
    groupController.lock()->addFilter(groups);
}

// removeFilter() casts the filter and may read the lists of others still active, so the filter
// must still be whole here. A controller that has already ended is skipped.
FilterManagerRegistration::~FilterManagerRegistration()
{
    if (auto controller = textController.lock())
        controller->removeFilter(texts);
    if (auto controller = codeController.lock())
        controller->removeFilter(codes);
    if (auto controller = groupController.lock())
        controller->removeFilter(groups);
}
