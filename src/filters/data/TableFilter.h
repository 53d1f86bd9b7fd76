// The selection that one cross table covers: its texts, codes and groups, fed
// from the managers through the filter-manager controllers while it is active
// and edited by the table itself. Every change is announced list by list
// (texts, groups, codes), then through the hook, then as FILTER_CHANGED. The
// cross table derives from it; it has no window of its own.
#pragma once

#include "filters/data/FilterBase.h"
#include "filters/data/FilterManagerController.h"

class TableFilter : public FilterBase<TableFilterData, FilterState>,
                    public FilterDataInterface,
                    public TextFilterActionObserveable,
                    public TextFilterDataInterface,
                    public CodeFilterActionObserveable,
                    public CodeFilterDataInterface,
                    public GroupFilterActionObserveable,
                    public GroupFilterDataInterface {
public:
    TableFilter();
    ~TableFilter() override;

    // Each replaces one list of a copy of the selection and hands the copy to
    // setFilterData. A code selection brings only its codes.
    void setTexts(const std::vector<std::weak_ptr<Text>>& texts) override;
    std::vector<std::weak_ptr<Text>> getTexts() const override;
    void setCodes(const CodeFilterData& codes) override;
    // The codes without sub-codes, the sub-code switch, and OR.
    CodeFilterData getCodes() const override;
    void setGroups(const std::vector<std::weak_ptr<Group>>& groups) override;
    std::vector<std::weak_ptr<Group>> getGroups() const override;

    // Takes over the lists that hold other entities (or the same ones another
    // number of times), never the flags or the selection order.
    void setFilterData(const FilterData& data) override;
    FilterData getFilterData() const override { return this->data; }

    TableFilterData getData() const override { return this->data; }
    void setData(const TableFilterData& newData) override { setFilterData(newData); }

    // Empties every list, with the announcements of those that held entries.
    void reset();

protected:
    // After a list changed, before FILTER_CHANGED: the table recomputes here.
    virtual void onFilterDataChanged() {}

    void initControllers() override {}
    void initElements() override {}
    void initConnections() override {}

private:
    FilterManagerRegistration registration;
};
