// Cells in blocks that never move, each named by its slot number: filing a
// cell allocates nothing but a block now and then, and a cell stays where it
// is until it is released, whatever is filed after it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

template <class Entry>
class CellSlots {
public:
    static constexpr std::uint32_t NONE = 0xFFFFFFFFu;

    Entry& at(std::uint32_t slot) const { return blocks[slot / BLOCK][slot % BLOCK]; }

    // A slot holding a cell with the entry's defaults.
    std::uint32_t take()
    {
        if (!freeSlots.empty()) {
            const std::uint32_t slot = freeSlots.back();
            freeSlots.pop_back();
            inUse[slot] = true;
            return slot;
        }
        if (made % BLOCK == 0)
            blocks.push_back(std::make_unique<Entry[]>(BLOCK));
        inUse.push_back(true);
        return made++;
    }

    // The cell goes back to the entry's defaults and its slot to the next take.
    void release(std::uint32_t slot)
    {
        at(slot) = Entry{};
        inUse[slot] = false;
        freeSlots.push_back(slot);
    }

    void clear()
    {
        blocks.clear();
        freeSlots.clear();
        inUse.clear();
        made = 0;
    }

    // Calls visit with every cell taken and not released, in slot order: the
    // order of memory, whatever the keys.
    template <class Visit>
    void forEach(Visit visit) const
    {
        for (std::uint32_t slot = 0; slot < made; ++slot) {
            if (inUse[slot])
                visit(&at(slot));
        }
    }

private:
    static constexpr std::size_t BLOCK = 1024;

    std::vector<std::unique_ptr<Entry[]>> blocks;
    std::uint32_t made = 0;
    std::vector<std::uint32_t> freeSlots;
    std::vector<bool> inUse;
};
