// Hands a comment selector the entities of a filter's selection on every
// change of the filter: its texts and groups in the order they were selected,
// then its codes (without sub-codes).
#pragma once

#include "components/FilterSignals.h"

#include <wx/weakref.h>

class CommentSelector;
class FilterDataInterface;

class FilterCommentSelectorController : public ActionListener {
public:
    void setCommentSelector(CommentSelector* selector);
    // The filter's signals and its data, usually one object.
    void setFilter(FilterActionObserveable* signals, FilterDataInterface* filter);
    template <class Filter>
    void setFilter(Filter* filter)
    {
        setFilter(static_cast<FilterActionObserveable*>(filter), static_cast<FilterDataInterface*>(filter));
    }

    SlotResult onFilterChanged(FilterActionSlotData data);

private:
    wxWeakRef<CommentSelector> selector;
    FilterDataInterface* filter = nullptr;
};
