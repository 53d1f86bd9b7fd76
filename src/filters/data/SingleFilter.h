// The text view's filter: at most one text, the one the view shows. A text
// newly selected in the text list becomes its only text; a text leaving the
// selection, a group selection or the text's removal from the project empties
// it. It has no window and announces only FILTER_CHANGED (besides its
// activation).
#pragma once

#include "data/DocumentRegistry.h"
#include "filters/data/FilterBase.h"
#include "filters/data/FilterManagerController.h"
#include "filters/data/RegistryObservation.h"

class SingleFilter : public FilterBase<FilterData, FilterState>,
                     public FilterDataInterface,
                     public TextFilterActionObserveable,
                     public TextFilterDataInterface,
                     public GroupFilterActionObserveable,
                     public GroupFilterDataInterface,
                     public DocumentRegistryObserver {
public:
    SingleFilter();
    ~SingleFilter() override;

    // Looks at the texts alone: the first text the argument adds becomes the
    // only one; an argument that only lacks the held text empties the filter.
    void setData(const FilterData& newData) override;

    void setTexts(const std::vector<std::weak_ptr<Text>>& texts) override;
    std::vector<std::weak_ptr<Text>> getTexts() const override { return data.getTexts(); }
    void setGroups(const std::vector<std::weak_ptr<Group>>& groups) override;
    std::vector<std::weak_ptr<Group>> getGroups() const override { return data.getGroups(); }
    void setFilterData(const FilterData& newData) override { setData(newData); }
    FilterData getFilterData() const override { return data; }

    void documentRemoving(Document* document) override;

    // Empties the filter (the text view's reset).
    void reset() { setData(FilterData()); }

protected:
    void initControllers() override {}
    void initElements() override {}
    void initConnections() override {}

private:
    // Registered in the order text list, documents, group list; the document
    // observer leaves in the destructor.
    FilterManagerRegistration textRegistration;
    RegistryObservation documents;
    FilterManagerRegistration groupRegistration;
};
