// What every filter shares: its signals, its active state and the small
// interfaces through which controllers read and replace its selection without
// knowing its class.
#pragma once

#include <memory>
#include <vector>

#include "components/FilterSignals.h"
#include "components/Component.h"
#include "filters/data/FilterData.h"

struct FilterState {
    bool active = false;
};

// Sets a filter's active flag and announces a real change, the flag already
// set, so the handlers of ACTIVATE and DEACTIVATE see the new state.
inline void switchFilterActive(FilterActionObserveable& filter, bool& flag, bool active)
{
    if (flag == active)
        return;
    flag = active;
    filter.notify(active ? FilterAction::ACTIVATE : FilterAction::DEACTIVATE);
}

// The announcements of a changed selection of a filter with all three lists:
// texts and groups, then codes, as they changed, and FILTER_CHANGED last.
template <class Filter>
void notifyFilterSelectionChanged(Filter& filter, bool textsAndGroups, bool codes)
{
    if (textsAndGroups) {
        filter.TextFilterActionObserveable::notify(TextFilterAction::TEXT_SELECTION_CHANGED);
        filter.GroupFilterActionObserveable::notify(GroupFilterAction::GROUP_SELECTION_CHANGED);
    }
    if (codes)
        filter.CodeFilterActionObserveable::notify(CodeFilterAction::CODE_SELECTION_CHANGED);
    filter.FilterActionObserveable::notify(FilterAction::FILTER_CHANGED);
}

// Couples the filter signals with the filter's component data, which holds
// the selection, and its state, which holds the active flag.
template <class Data, class State>
class FilterBase : public FilterActionObserveable, public DataTransceiver<Data, State> {
public:
    ~FilterBase() override = default;

    // Sets the flag first, so the handlers of ACTIVATE and DEACTIVATE see the
    // new state; announces only a real change.
    virtual void setActive(bool active) { switchFilterActive(*this, this->state.active, active); }

    virtual bool isActive() const { return this->state.active; }
};

class FilterDataInterface {
public:
    virtual ~FilterDataInterface() = default;
    virtual void setFilterData(const FilterData& data) = 0;
    virtual FilterData getFilterData() const = 0;
};

class TextFilterDataInterface {
public:
    virtual ~TextFilterDataInterface() = default;
    virtual void setTexts(const std::vector<std::weak_ptr<Text>>& texts) = 0;
    virtual std::vector<std::weak_ptr<Text>> getTexts() const = 0;
};

class CodeFilterDataInterface {
public:
    virtual ~CodeFilterDataInterface() = default;
    virtual void setCodes(const CodeFilterData& codes) = 0;
    virtual CodeFilterData getCodes() const = 0;
};

class GroupFilterDataInterface {
public:
    virtual ~GroupFilterDataInterface() = default;
    virtual void setGroups(const std::vector<std::weak_ptr<Group>>& groups) = 0;
    virtual std::vector<std::weak_ptr<Group>> getGroups() const = 0;
};
