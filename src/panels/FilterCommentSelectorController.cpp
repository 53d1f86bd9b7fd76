/*
 * Rebuilds a comment selector's list from the filter's current data on each FILTER_CHANGED signal;
 * setting the selector or the filter sends nothing by itself, so the selector is first filled on
 * the next change.
 */
#include "panels/FilterCommentSelectorController.h"

#include "data/Code.h"
#include "filters/data/FilterBase.h"
#include "filters/data/FilterData.h"
#include "panels/CommentSelector.h"

void FilterCommentSelectorController::setCommentSelector(CommentSelector* value)
{
    selector = value;
}

void FilterCommentSelectorController::setFilter(FilterActionObserveable* signals, FilterDataInterface* value)
{
    filter = value;
    signals->connect(FilterAction::FILTER_CHANGED, &FilterCommentSelectorController::onFilterChanged, this);
}

SlotResult FilterCommentSelectorController::onFilterChanged(FilterActionSlotData)
{
    // The weak reference turns null once the selector's window is destroyed.
    if (!selector || !filter)
        return SlotResult::NEXT_SLOT;
    const FilterData data = filter->getFilterData();
    CommentSelectorData entities;
    entities.entities = data.getItems();
    for (const auto& code : data.codesRef())
        entities.entities.emplace_back(code);
    selector->setData(entities);
    return SlotResult::NEXT_SLOT;
}
