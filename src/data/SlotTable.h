// A set of shared handles, each with a value, that finds an item's entry
// without a walk or a node of its own: every item remembers its slot in the
// table (through Slots, which answers get(item) and takes set(item, slot)),
// and a remembered slot counts only while the table holds that very item
// there, so a slot left over from another table, an earlier stay or a copy
// answers "not held". Taking an item out moves the last entry into its place:
// the entries stay dense, in no order, and adding, finding and taking out
// cost a step each, with no allocation beyond the table's one block. Tables
// of thousands of items go as a whole in a close, a free or two each.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

// The value of a table that only holds its items.
struct NoValue {};

template <typename T, typename Value, typename Slots>
class SlotTable {
public:
    struct Entry {
        std::shared_ptr<T> item;
        [[no_unique_address]] Value value;
    };

    std::size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    auto begin() const { return std::span<const Entry>(entries).begin(); }
    auto end() const { return std::span<const Entry>(entries).end(); }

    // The entry of the item; null when the table does not hold it.
    const Entry* find(const T* item) const
    {
        if (!item)
            return nullptr;
        const std::size_t slot = Slots::get(item);
        return slot < entries.size() && entries[slot].item.get() == item ? &entries[slot] : nullptr;
    }
    bool contains(const T* item) const { return find(item) != nullptr; }

    // False, and nothing changes, when the item is held already.
    bool add(std::shared_ptr<T> item, Value value = {})
    {
        if (!item || contains(item.get()))
            return false;
        Slots::set(item.get(), entries.size());
        entries.push_back({std::move(item), std::move(value)});
        return true;
    }

    // The item's entry, taken out; empty when it is not held. The entry is
    // the caller's, so the item lives at least as long as the caller keeps it.
    std::optional<Entry> take(const T* item)
    {
        if (!contains(item))
            return std::nullopt;
        const std::size_t slot = Slots::get(item);
        Entry taken = std::move(entries[slot]);
        if (slot + 1 != entries.size()) {
            entries[slot] = std::move(entries.back());
            Slots::set(entries[slot].item.get(), slot);
        }
        entries.pop_back();
        Slots::set(item, NO_SLOT);
        return taken;
    }
    // False when the item is not held; it may die at the end of the call
    // when the table held its only handle.
    bool remove(const T* item) { return take(item).has_value(); }

    void reserve(std::size_t more) { entries.reserve(entries.size() + more); }

    static constexpr std::size_t NO_SLOT = static_cast<std::size_t>(-1);

private:
    std::vector<Entry> entries;
};
