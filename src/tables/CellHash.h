// Cells filed by a hash of their pair of keys in one flat table, the cells
// themselves in slots that never move: no allocation per cell and no
// ordered index to keep. For large stores read cell by cell, such as the
// intersections of every code with every other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "tables/CellSlots.h"

template <class Entry>
class CellHash {
public:
    // The cell at exactly that pair, or null.
    Entry* find(int column, int row) const
    {
        if (count == 0)
            return nullptr;
        const std::uint64_t key = keyOf(column, row);
        for (std::size_t i = home(key);; i = next(i)) {
            const Bucket& bucket = buckets[i];
            if (bucket.slot == EMPTY)
                return nullptr;
            if (bucket.key == key)
                return &at(bucket.slot);
        }
    }

    // The cell at the pair; a missing one is made with the entry's defaults.
    // The second is true when it was made. A cell stays where it is until it
    // is erased, whatever is filed after it.
    std::pair<Entry*, bool> findOrMake(int column, int row)
    {
        if ((count + 1) * 2 > buckets.size())
            rehash(buckets.empty() ? 64 : buckets.size() * 2);
        const std::uint64_t key = keyOf(column, row);
        std::size_t i = home(key);
        for (; buckets[i].slot != EMPTY; i = next(i)) {
            if (buckets[i].key == key)
                return {&at(buckets[i].slot), false};
        }
        buckets[i] = {key, takeSlot()};
        ++count;
        return {&at(buckets[i].slot), true};
    }

    // Room for this many cells without growing the table.
    void reserve(std::size_t cells)
    {
        std::size_t size = buckets.empty() ? 64 : buckets.size();
        while (size < cells * 2)
            size *= 2;
        if (size > buckets.size())
            rehash(size);
    }

    // False when no cell was filed at the pair.
    bool erase(int column, int row)
    {
        if (count == 0)
            return false;
        const std::uint64_t key = keyOf(column, row);
        std::size_t i = home(key);
        for (; buckets[i].key != key || buckets[i].slot == EMPTY; i = next(i)) {
            if (buckets[i].slot == EMPTY)
                return false;
        }
        slots.release(buckets[i].slot);
        // Linear probing: the later buckets of the run move back over the
        // gap, unless their home lies after it, so no search stops early.
        for (std::size_t j = next(i); buckets[j].slot != EMPTY; j = next(j)) {
            const std::size_t k = home(buckets[j].key);
            const bool homeInGap = i <= j ? (k <= i || k > j) : (k <= i && k > j);
            if (homeInGap) {
                buckets[i] = buckets[j];
                i = j;
            }
        }
        buckets[i].slot = EMPTY;
        --count;
        return true;
    }

    std::size_t size() const { return count; }

    // Releases every cell.
    void clear()
    {
        buckets.clear();
        slots.clear();
        count = 0;
    }

    // Calls visit with every cell, in no particular order.
    template <class Visit>
    void forEach(Visit visit) const
    {
        for (const Bucket& bucket : buckets) {
            if (bucket.slot != EMPTY)
                visit(&at(bucket.slot));
        }
    }

private:
    static constexpr std::uint32_t EMPTY = CellSlots<Entry>::NONE;

    struct Bucket {
        std::uint64_t key = 0;
        std::uint32_t slot = EMPTY;
    };

    static std::uint64_t keyOf(int column, int row)
    {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(column)) << 32) | static_cast<std::uint32_t>(row);
    }

    std::size_t home(std::uint64_t key) const
    {
        // Keys are small numbers side by side: mix every bit into the low ones.
        key = (key ^ (key >> 30)) * 0xbf58476d1ce4e5b9ULL;
        key = (key ^ (key >> 27)) * 0x94d049bb133111ebULL;
        return static_cast<std::size_t>(key ^ (key >> 31)) & (buckets.size() - 1);
    }

    std::size_t next(std::size_t i) const { return (i + 1) & (buckets.size() - 1); }

    Entry& at(std::uint32_t slot) const { return slots.at(slot); }
    std::uint32_t takeSlot() { return slots.take(); }

    void rehash(std::size_t size)
    {
        std::vector<Bucket> old(size);
        old.swap(buckets);
        for (const Bucket& bucket : old) {
            if (bucket.slot == EMPTY)
                continue;
            std::size_t i = home(bucket.key);
            while (buckets[i].slot != EMPTY)
                i = next(i);
            buckets[i] = bucket;
        }
    }

    std::vector<Bucket> buckets;
    std::size_t count = 0;
    CellSlots<Entry> slots;
};
