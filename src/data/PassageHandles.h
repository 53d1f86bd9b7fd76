// The shared handles the passage registry holds of one document's codings and
// comments, found from the bare object. Flat: a vector of slots with a list of
// the free ones, each passage remembering its slot, so adding, finding and
// dropping a handle cost a step each and no allocation of their own, and a
// document's close frees two blocks rather than a node per passage. A
// remembered slot counts only while this table holds that very passage there,
// so a slot left over from another table, an earlier stay or a copy answers
// "not held".
#pragma once

#include <cstddef>
#include <vector>

#include "data/Passage.h"

class PassageHandles {
public:
    // The handle held of the passage; null when there is none.
    const Passage::Ptr* find(const Passage* passage) const;
    bool contains(const Passage* passage) const { return find(passage) != nullptr; }
    std::size_t size() const { return slots.size() - freeSlots.size(); }

    // False, and nothing changes, when the passage is held already.
    bool add(const Passage::Ptr& passage);
    // False when the passage is not held. The table's handle goes last, so
    // the passage may die at the end of the call when it was the only one.
    bool remove(const Passage* passage);
    // Room for that many more without growing.
    void reserve(std::size_t more);

private:
    std::vector<Passage::Ptr> slots;
    std::vector<std::size_t> freeSlots;
};
