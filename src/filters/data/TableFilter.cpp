/*
 * Keeps a selection of texts, groups and codes and notifies observers only about the lists that
 * differ. The single-list setters edit a copy of the selection and pass it to setFilterData, as
 * reset does with default data, so comparing, storing and announcing happen in one place. There
 * each differing list is stored before its own notification goes out.
 */
#include "filters/data/TableFilter.h"

#include "filters/data/ListUtils.h"

// Each interface gets its own cast because the base parts sit at different addresses; as a member,
// the registration is built after them and destroyed before them.
TableFilter::TableFilter()
    : registration(static_cast<TextFilterDataInterface*>(this), static_cast<CodeFilterDataInterface*>(this),
                   static_cast<GroupFilterDataInterface*>(this))
{
}

TableFilter::~TableFilter() = default;

void TableFilter::setTexts(const std::vector<std::weak_ptr<Text>>& texts)
{
    FilterData copy = getFilterData();
    copy.clearTexts();
    copy.setTexts(texts);
    setFilterData(copy);
}

std::vector<std::weak_ptr<Text>> TableFilter::getTexts() const { return data.getTexts(); }

void TableFilter::setCodes(const CodeFilterData& codes)
{
    FilterData copy = getFilterData();
    copy.clearCodes();
    copy.setCodes(codes.codes);
    setFilterData(copy);
}

CodeFilterData TableFilter::getCodes() const { return {data.getCodes(false), data.withSubcodes, CodeFilterOperator::OR}; }

void TableFilter::setGroups(const std::vector<std::weak_ptr<Group>>& groups)
{
    FilterData copy = getFilterData();
    copy.clearGroups();
    copy.setGroups(groups);
    setFilterData(copy);
}

std::vector<std::weak_ptr<Group>> TableFilter::getGroups() const { return data.getGroups(); }

void TableFilter::setFilterData(const FilterData& newData)
{
    bool changed = false;
    if (!ListUtils::sameEntries(data.textsRef(), newData.textsRef())) {
        data.setTexts(newData.textsRef());
        // Observers called here see the new texts but still the old groups and codes, which are
        // stored further down.
        TextFilterActionObserveable::notify(TextFilterAction::TEXT_SELECTION_CHANGED);
        changed = true;
    }
    if (!ListUtils::sameEntries(data.groupsRef(), newData.groupsRef())) {
        data.setGroups(newData.groupsRef());
        GroupFilterActionObserveable::notify(GroupFilterAction::GROUP_SELECTION_CHANGED);
        changed = true;
    }
    if (!ListUtils::sameEntries(data.codesRef(), newData.codesRef())) {
        data.setCodes(newData.codesRef());
        CodeFilterActionObserveable::notify(CodeFilterAction::CODE_SELECTION_CHANGED);
        changed = true;
    }
    // A selection with the same entries ends here, so handing back what was just announced starts
    // no second round.
    if (!changed)
        return;
    onFilterDataChanged();
    FilterActionObserveable::notify(FilterAction::FILTER_CHANGED);
}

void TableFilter::reset() { setData(TableFilterData()); }
