// The passage registry's tables of shared handles: those of one document's
// codings and comments, and those of one code's codings with the number of
// their registration. Each passage keeps its slot in both (see SlotTable).
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/Coding.h"
#include "data/Passage.h"
#include "data/SlotTable.h"

struct PassageHandleSlots {
    static std::size_t get(const Passage* passage) { return passage->handleSlot; }
    static void set(const Passage* passage, std::size_t slot) { passage->handleSlot = slot; }
};

struct CodeIndexSlots {
    static std::size_t get(const Coding* coding) { return coding->codeIndexSlot; }
    static void set(const Coding* coding, std::size_t slot) { coding->codeIndexSlot = slot; }
};

using PassageHandles = SlotTable<Passage, NoValue, PassageHandleSlots>;
using CodeCodings = SlotTable<Coding, std::uint64_t, CodeIndexSlots>;
