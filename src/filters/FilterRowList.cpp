/*
 * Keeps a sizer filled with one FilterItem window per live entity and reuses the windows from one
 * update to the next. The sizer only arranges the rows; the map finds them again by entity, and a
 * row is destroyed once its entity is no longer listed.
 */
#include "filters/FilterRowList.h"

#include "data/Memoable.h"
#include "filters/FilterItem.h"
#include "gui/PPISupport.h"

#include <wx/wupdlock.h>

FilterRowList::FilterRowList(wxWindow* parent, wxBoxSizer* sizer, PPISupport& scaling, const BaseSize<int>& gap)
    : parent(parent), sizer(sizer), scaling(scaling), gap(gap)
{
}

void FilterRowList::clear()
{
    if (rows.empty())
        return;
    wxWindowUpdateLocker freeze(parent);
    sizer->Clear(false);
    for (auto& [key, row] : rows)
        row->Destroy();
    rows.clear();
}

void FilterRowList::syncLive(const std::vector<std::shared_ptr<Memoable>>& live, wxWindow* afterFirst)
{
    wxWindowUpdateLocker freeze(parent);
    // Detaches rows, gaps and the extra window; the gaps go with their items.
    sizer->Clear(false);
    decltype(rows) kept;
    for (const auto& entity : live) {
        const Key key(entity);
        if (kept.count(key))
            continue;
        FilterItem* row = nullptr;
        if (auto found = rows.find(key); found != rows.end()) {
            row = found->second;
            rows.erase(found);
        } else {
            row = new FilterItem(parent, FilterItem::withRemoveButton, key);
            ++rowsMade;
        }
        if (!kept.empty())
            scaling.addSpacer(sizer, gap);
        sizer->Add(row, 0, wxEXPAND);
        // The row joins kept only at the end of the pass, so an empty kept marks the first one.
        // Rows A, B and an extra window W give A, gap, W, gap, B.
        if (kept.empty() && afterFirst && live.size() > 1) {
            scaling.addSpacer(sizer, gap);
            sizer->Add(afterFirst, 0, wxEXPAND);
        }
        kept.emplace(key, row);
    }
    // Reused rows were taken out of the map above, so only those no longer listed are destroyed.
    for (auto& [key, row] : rows)
        row->Destroy();
    rows = std::move(kept);
}
