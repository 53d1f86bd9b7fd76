// The label windows of a long list: one window per row in view, not one per
// row, each showing one row at a time. Which rows get a window and which
// window shows which row is the headless arithmetic of utils/ItemWindow; this
// applies it to the windows through the list's hooks, so the code manager and
// the text manager share one way of placing their rows.
#pragma once

#include "utils/ItemWindow.h"

#include <wx/window.h>

#include <cstddef>
#include <utility>
#include <vector>

// A slot holds at least: the row it shows (-1 when free, or for a window kept
// off its row) and whether it is bound to an item.
//
// The hooks:
//   const void* keyOf(const Slot&)     the item a bound slot shows (null: gone)
//   bool heldAside(const Slot&)        a bound slot to keep while its item is not wanted
//   void release(Slot&)                the slot is freed
//   Slot& newSlot()                    appends a slot to the list
//   void bind(Slot&, int row)          shows the row (sets row and bound)
//   void place(Slot&)                  puts the window of a slot on its row
//   void park(Slot&)                   a kept slot off its row
//   void hide(Slot&)                   a free slot
template <class Slot, class Hooks>
void placeWindowedRows(std::vector<Slot>& slots, const std::vector<std::pair<const void*, int>>& wanted,
                       Hooks& hooks)
{
    std::vector<const void*> shown;
    std::vector<bool> aside;
    shown.reserve(slots.size());
    aside.reserve(slots.size());
    for (const Slot& slot : slots) {
        const void* key = slot.bound ? hooks.keyOf(slot) : nullptr;
        shown.push_back(key);
        aside.push_back(key && hooks.heldAside(slot));
    }
    const SlotPlan plan = planSlots(shown, aside, wanted);
    std::vector<std::size_t> freeSlots;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        Slot& slot = slots[i];
        if (plan.rows[i] >= 0) {
            slot.row = plan.rows[i];
        } else if (plan.rows[i] == SlotPlan::kept) {
            slot.row = -1;
        } else {
            hooks.release(slot);
            slot.bound = false;
            slot.row = -1;
            freeSlots.push_back(i);
        }
    }
    std::size_t reused = 0;
    for (const int row : plan.unserved) {
        Slot& slot = reused < freeSlots.size() ? slots[freeSlots[reused++]] : hooks.newSlot();
        hooks.bind(slot, row);
    }
    for (Slot& slot : slots) {
        if (slot.bound && slot.row >= 0)
            hooks.place(slot);
        else if (slot.bound)
            hooks.park(slot);
        else
            hooks.hide(slot);
    }
}

// The marker between two rows where a drop would go: across the list at y,
// or hidden.
inline void placeDropMarker(wxWindow* marker, bool shown, int y, int width, int height)
{
    if (shown) {
        marker->SetSize(0, y, width, height);
        marker->Show();
    } else {
        marker->Hide();
    }
}
