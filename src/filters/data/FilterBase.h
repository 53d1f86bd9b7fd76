// What every filter shares: its signals, its active state and the small
// interfaces through which controllers read and replace its selection without
// knowing its class.
#pragma once

#include <memory>
#include <vector>

#include "components/ActionObserveables.h"
#include "components/Component.h"
#include "filters/data/FilterData.h"

struct FilterState {
    bool active = false;
};

// Couples the filter signals with the filter's component data, which holds
// the selection, and its state, which holds the active flag.
template <class Data, class State>
class FilterBase : public FilterActionObserveable, public DataTransceiver<Data, State> {
public:
    ~FilterBase() override = default;

    // Sets the flag first, so the handlers of ACTIVATE and DEACTIVATE see the
    // new state; announces only a real change.
    virtual void setActive(bool active)
    {
        if (this->state.active == active)
            return;
        this->state.active = active;
        FilterActionObserveable::notify(active ? FilterAction::ACTIVATE : FilterAction::DEACTIVATE);
    }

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
