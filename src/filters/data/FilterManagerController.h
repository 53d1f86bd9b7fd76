// Keeps the selection of a manager (the text list, the code system, the group
// list) and the lists of the active filters in step, both ways: a change made
// in the manager is applied to every active filter as items taken away and
// items added; whenever a filter is activated, deactivated or changes its own
// list, the manager is given the union of the active filters' lists.
//
// The controllers need no display: a manager reaches them through
// FilterSelectionHolder, which the main window's links implement over the real
// managers, and filters through their data interfaces. A filter leaves the
// controllers when it is destroyed (FilterManagerRegistration), a manager link
// when it is.
#pragma once

#include <memory>
#include <vector>

#include "components/FilterSignals.h"
#include "filters/data/FilterBase.h"

class Code;
class Group;
class Text;

// The manager side: the selection it shows and a way to replace it. A
// replacement that changes what it shows announces the manager's selection
// action again; the controller drops that echo.
template <class Entity>
class FilterSelectionHolder {
public:
    using List = std::vector<std::weak_ptr<Entity>>;
    virtual ~FilterSelectionHolder() = default;
    virtual List getSelection() const = 0;
    virtual void setSelection(const List& selection) = 0;
};

// How a controller reads and writes the list of one kind of filter.
template <class Entity>
struct FilterListAccess;

template <>
struct FilterListAccess<Text> {
    using Interface = TextFilterDataInterface;
    using ListObserveable = TextFilterActionObserveable;
    static std::vector<std::weak_ptr<Text>> get(const Interface& filter) { return filter.getTexts(); }
    static void set(Interface& filter, const std::vector<std::weak_ptr<Text>>& list) { filter.setTexts(list); }
};

template <>
struct FilterListAccess<Code> {
    using Interface = CodeFilterDataInterface;
    using ListObserveable = CodeFilterActionObserveable;
    static std::vector<std::weak_ptr<Code>> get(const Interface& filter) { return filter.getCodes().codes; }
    // The sub-code switch and the operator go back as the filter reported them.
    static void set(Interface& filter, const std::vector<std::weak_ptr<Code>>& list)
    {
        CodeFilterData data = filter.getCodes();
        data.codes = list;
        filter.setCodes(data);
    }
};

template <>
struct FilterListAccess<Group> {
    using Interface = GroupFilterDataInterface;
    using ListObserveable = GroupFilterActionObserveable;
    static std::vector<std::weak_ptr<Group>> get(const Interface& filter) { return filter.getGroups(); }
    static void set(Interface& filter, const std::vector<std::weak_ptr<Group>>& list) { filter.setGroups(list); }
};

template <class Entity>
class FilterManagerController : public ActionListener {
public:
    using Access = FilterListAccess<Entity>;
    using Interface = typename Access::Interface;
    using ListObserveable = typename Access::ListObserveable;
    using List = std::vector<std::weak_ptr<Entity>>;

    FilterManagerController() = default;
    FilterManagerController(const FilterManagerController&) = delete;
    FilterManagerController& operator=(const FilterManagerController&) = delete;
    virtual ~FilterManagerController() = default;

    // Follows the filter's activation and its list changes from now on; a
    // null filter or one already registered is ignored.
    void addFilter(Interface* filter);
    // The filter leaves: its connections end, and when it was active the
    // manager is given the union of the filters still active.
    void removeFilter(Interface* filter);

    // The manager whose selection follows the active filters; null detaches
    // it. Its selection is read now as the last one seen.
    void setManager(FilterSelectionHolder<Entity>* manager);
    FilterSelectionHolder<Entity>* getManager() const { return manager; }

    // The manager's selection changed by the user.
    void managerSelectionChanged();

    // The active filters in the order they registered.
    std::vector<Interface*> getActiveFilters() const;
    bool isRegistered(const Interface* filter) const;
    const List& getLastManagerSelection() const { return lastManagerSelection; }

    SlotResult onFilterActivated(FilterActionSlotData data);
    SlotResult onFilterDeactivated(FilterActionSlotData data);
    SlotResult onFilterListAction(typename ListObserveable::SlotData data);

private:
    struct Entry {
        Interface* filter;
        bool active;
    };

    Entry* find(const Interface* filter);
    // The union of the active filters' living entries: the last active filter's
    // entries first, then those of the earlier ones that it lacks.
    List collectFilterLists() const;
    // Gives the manager the union, unless it shows those entities already.
    void deliverUnion();

    std::vector<Entry> filters;
    FilterSelectionHolder<Entity>* manager = nullptr;
    List lastManagerSelection;
    bool updating = false;
};

// The three controllers of the program, one per kind of item, owned by the
// filter context (FilterContext.h); getInstance() answers those of the
// innermost living one.
class TextFilterManagerController : public FilterManagerController<Text> {
public:
    static TextFilterManagerController& getInstance();
};

class CodeFilterManagerController : public FilterManagerController<Code> {
public:
    static CodeFilterManagerController& getInstance();
};

class GroupFilterManagerController : public FilterManagerController<Group> {
public:
    static GroupFilterManagerController& getInstance();
};

// A filter's registration with the program's controllers for the lists it
// offers (null for a list it does not offer), ended when it is destroyed. Its
// owner keeps it as a member, so it ends before the filter's bases go. It
// leaves the controllers it joined, and none that ended before it.
class FilterManagerRegistration {
public:
    FilterManagerRegistration(TextFilterDataInterface* texts, CodeFilterDataInterface* codes,
                              GroupFilterDataInterface* groups);
    FilterManagerRegistration(const FilterManagerRegistration&) = delete;
    FilterManagerRegistration& operator=(const FilterManagerRegistration&) = delete;
    ~FilterManagerRegistration();

private:
    TextFilterDataInterface* texts;
    CodeFilterDataInterface* codes;
    GroupFilterDataInterface* groups;
    std::weak_ptr<TextFilterManagerController> textController;
    std::weak_ptr<CodeFilterManagerController> codeController;
    std::weak_ptr<GroupFilterManagerController> groupController;
};

extern template class FilterManagerController<Text>;
extern template class FilterManagerController<Code>;
extern template class FilterManagerController<Group>;
