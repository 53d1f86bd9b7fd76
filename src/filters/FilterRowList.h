// The rows of one list of a filter panel: a FilterItem per live entry, a gap
// between two rows, and optionally one window (the code operator's choice)
// after the first row. Bringing the rows in line with a new selection keeps
// the rows of the entries that stay, so a click that adds one code to a list
// of thousands builds one row.
#pragma once

#include "gui/BaseSize.h"

#include <wx/sizer.h>

#include <map>
#include <memory>
#include <vector>

class FilterItem;
class Memoable;
class PPISupport;

class FilterRowList {
public:
    // The rows are children of parent and placed in sizer, which holds
    // nothing else while the list has rows; the gaps are scaled by scaling.
    FilterRowList(wxWindow* parent, wxBoxSizer* sizer, PPISupport& scaling, const BaseSize<int>& gap);

    // Expired entries get no row. afterFirst (may be null) is placed after
    // the first row; the caller owns it.
    template <class Entry>
    void sync(const std::vector<std::weak_ptr<Entry>>& entries, wxWindow* afterFirst = nullptr)
    {
        std::vector<std::shared_ptr<Memoable>> live;
        live.reserve(entries.size());
        for (const auto& entry : entries)
            if (auto entity = entry.lock())
                live.push_back(std::move(entity));
        syncLive(live, afterFirst);
    }

    // Destroys every row.
    void clear();
    bool empty() const { return rows.empty(); }
    // Rows made since the list was created, for tests that check a change
    // spared the others.
    int getRowsMade() const { return rowsMade; }

private:
    using Key = std::weak_ptr<Memoable>;

    void syncLive(const std::vector<std::shared_ptr<Memoable>>& live, wxWindow* afterFirst);

    wxWindow* parent;
    wxBoxSizer* sizer;
    PPISupport& scaling;
    BaseSize<int> gap;
    // By the entity's control block, never by an address a new entity could reuse.
    std::map<Key, FilterItem*, std::owner_less<Key>> rows;
    int rowsMade = 0;
};
