/*
 * Works out which items to show from plain numbers, then matches them to reusable slots. Spans
 * come from itemsInView, while heldItems keeps the previous span as long as it suffices;
 * assignSlots matches by item index, planSlots by key. Nothing is stored between calls, so the
 * caller passes in its current span or slots each time.
 */
#include "utils/ItemWindow.h"

#include <algorithm>
#include <unordered_map>

namespace {

ItemSpan widened(ItemSpan span, int count, int margin)
{
    margin = std::max(0, margin);
    span.first = std::max(0, span.first - margin);
    span.last = std::min(count, span.last + margin);
    return span.empty() ? ItemSpan() : span;
}

} // namespace

ItemSpan itemsInView(int count, int pitch, int viewStart, int viewLength, int margin)
{
    if (count <= 0 || pitch <= 0 || viewLength <= 0)
        return {};
    const long long start = std::max(0, viewStart);
    const long long end = static_cast<long long>(viewStart) + viewLength;
    if (end <= 0)
        return {};
    // Item i covers [i * pitch, (i + 1) * pitch): the one under the first
    // pixel up to the one under the last.
    const long long first = start / pitch;
    // Rounds up so that a partly seen last item counts: pitch 20, start 30 and length 50 give end
    // 80 and items 1 to 3, which a margin of 2 widens to 0 to 5 in a longer list.
    const long long last = (end + pitch - 1) / pitch;
    ItemSpan span{static_cast<int>(std::min<long long>(first, count)), static_cast<int>(std::min<long long>(last, count))};
    return span.empty() ? ItemSpan() : widened(span, count, margin);
}

ItemSpan heldItems(const ItemSpan& held, int count, int pitch, int viewStart, int viewLength, int margin)
{
    const ItemSpan visible = itemsInView(count, pitch, viewStart, viewLength, 0);
    // Any span covers an empty view, so that case is tested apart; otherwise the old span would
    // outlive it.
    if (!held.empty() && held.last <= count && held.covers(visible) && !visible.empty())
        return held;
    return itemsInView(count, pitch, viewStart, viewLength, margin);
}

std::vector<int> assignSlots(const std::vector<int>& shown, const ItemSpan& wanted)
{
    std::vector<int> next(shown.size(), -1);
    std::vector<bool> served(static_cast<std::size_t>(wanted.size()), false);
    // Shown {3, 4, 5} with items 4 to 6 wanted becomes {6, 4, 5}; a second slot showing an already
    // served item is freed.
    for (std::size_t slot = 0; slot < shown.size(); ++slot)
        if (wanted.contains(shown[slot]) && !served[static_cast<std::size_t>(shown[slot] - wanted.first)]) {
            next[slot] = shown[slot];
            served[static_cast<std::size_t>(shown[slot] - wanted.first)] = true;
        }
    std::size_t freeSlot = 0;
    for (int item = wanted.first; item < wanted.last; ++item) {
        if (served[static_cast<std::size_t>(item - wanted.first)])
            continue;
        while (freeSlot < next.size() && next[freeSlot] != -1)
            ++freeSlot;
        if (freeSlot < next.size())
            next[freeSlot] = item;
        else
            next.push_back(item);
    }
    return next;
}

SlotPlan planSlots(const std::vector<const void*>& shown, const std::vector<bool>& heldAside,
                   const std::vector<std::pair<const void*, int>>& wanted)
{
    std::unordered_map<const void*, int> open;
    for (const auto& [key, row] : wanted)
        open.emplace(key, row);
    SlotPlan plan;
    plan.rows.assign(shown.size(), SlotPlan::freed);
    for (std::size_t slot = 0; slot < shown.size(); ++slot) {
        const auto found = shown[slot] ? open.find(shown[slot]) : open.end();
        if (found != open.end()) {
            plan.rows[slot] = found->second;
            // Erasing lets only one slot claim a key and leaves the unserved ones in the map.
            open.erase(found);
        } else if (shown[slot] && slot < heldAside.size() && heldAside[slot]) {
            plan.rows[slot] = SlotPlan::kept;
        }
    }
    for (const auto& [key, row] : open)
        plan.unserved.push_back(row);
    // The map iterates in no particular order, so the rows are sorted here.
    std::sort(plan.unserved.begin(), plan.unserved.end());
    return plan;
}
