/*
 * Stores shared handles in a vector and lets each passage remember its own index, so lookup,
 * adding and removal need no search. A remembered index counts only if that slot holds the same
 * passage. Freed inner slots are null and wait in a list for reuse.
 */
#include "data/PassageHandles.h"

#include <utility>

// The pointer leads into the vector, so it holds only until the table next changes.
const Passage::Ptr* PassageHandles::find(const Passage* passage) const
{
    const std::size_t slot = passage ? passage->handleSlot : Passage::NO_SLOT;
    if (slot >= slots.size() || slots[slot].get() != passage)
        return nullptr;
    return &slots[slot];
}

bool PassageHandles::add(const Passage::Ptr& passage)
{
    if (!passage || contains(passage.get()))
        return false;
    std::size_t slot = slots.size();
    if (freeSlots.empty()) {
        slots.push_back(passage);
    } else {
        slot = freeSlots.back();
        freeSlots.pop_back();
        slots[slot] = passage;
    }
    passage->handleSlot = slot;
    return true;
}

bool PassageHandles::remove(const Passage* passage)
{
    if (!contains(passage))
        return false;
    const std::size_t slot = passage->handleSlot;
    // Keeps the passage alive while its slot number is reset; the table's handle may be the last
    // one.
    Passage::Ptr last = std::move(slots[slot]);
    slots[slot] = nullptr;
    passage->handleSlot = Passage::NO_SLOT;
    // The last slot gives its room back at once, one within waits for reuse;
    // the table emptied, as by a close, starts afresh.
    if (slot + 1 == slots.size())
        slots.pop_back();
    else
        freeSlots.push_back(slot);
    if (freeSlots.size() == slots.size()) {
        slots.clear();
        freeSlots.clear();
    }
    return true;
}

void PassageHandles::reserve(std::size_t more)
{
    if (freeSlots.size() < more)
        slots.reserve(slots.size() + (more - freeSlots.size()));
}
