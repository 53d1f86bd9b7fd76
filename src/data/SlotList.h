// An ordered list of shared handles that knows each item's position without
// a walk: every item remembers its slot in the storage (through Slots, which
// answers get(item) and takes set(item, slot)), and a remembered slot counts
// only while the storage holds that very item there, so a slot left over
// from another list or an earlier stay answers "not listed". Taking the first
// item away or putting one before it costs no shift (the storage keeps room
// in front), nor does the same at the end; elsewhere the shorter side moves.
// Code trees and document lists lose and regain their items at either end in
// closing, undo and redo, thousands at a time.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

// Items moved to another slot by every SlotList so far: the work a test of
// growth counts in place of a clock.
inline std::atomic<std::uint64_t>& slotListMoves()
{
    static std::atomic<std::uint64_t> moves{0};
    return moves;
}

template <typename T, typename Slots>
class SlotList {
public:
    using Ptr = std::shared_ptr<T>;

    std::size_t size() const { return items.size() - head; }
    bool empty() const { return size() == 0; }
    const Ptr& operator[](std::size_t index) const { return items[head + index]; }
    std::span<const Ptr> view() const { return {items.data() + head, size()}; }
    auto begin() const { return view().begin(); }
    auto end() const { return view().end(); }
    std::vector<Ptr> toVector() const { return {begin(), end()}; }

    Slots& slots() { return slotStore; }
    const Slots& slots() const { return slotStore; }

    // The item's position, or -1 when it is not in this list.
    long indexOf(const T* item) const
    {
        const std::size_t slot = slotStore.get(item);
        if (slot < head || slot >= items.size() || items[slot].get() != item)
            return -1;
        return static_cast<long>(slot - head);
    }

    // At position (past the end: appended).
    void insert(std::size_t position, Ptr item)
    {
        const std::size_t count = size();
        if (position >= count) {
            if (head > 64 && head > count)
                dropRoomInFront();
            items.push_back(std::move(item));
            slotStore.set(items.back().get(), items.size() - 1);
            return;
        }
        if (position < count - position) {
            if (head == 0)
                makeRoomInFront();
            // The front part moves one slot towards the front.
            --head;
            counted(position);
            for (std::size_t i = head; i < head + position; ++i)
                place(i, std::move(items[i + 1]));
            place(head + position, std::move(item));
            return;
        }
        items.push_back(nullptr);
        counted(count - position);
        for (std::size_t i = items.size() - 1; i > head + position; --i)
            place(i, std::move(items[i - 1]));
        place(head + position, std::move(item));
    }

    void erase(std::size_t position)
    {
        const std::size_t count = size();
        if (position >= count)
            return;
        if (position < count - 1 - position) {
            counted(position);
            for (std::size_t i = head + position; i > head; --i)
                place(i, std::move(items[i - 1]));
            items[head].reset();
            ++head;
        } else {
            counted(count - 1 - position);
            for (std::size_t i = head + position; i + 1 < items.size(); ++i)
                place(i, std::move(items[i + 1]));
            items.pop_back();
        }
        if (empty())
            clear();
    }

    void clear()
    {
        items.clear();
        head = 0;
    }

private:
    static void counted(std::size_t moved) { slotListMoves().fetch_add(moved, std::memory_order_relaxed); }

    void place(std::size_t slot, Ptr item)
    {
        items[slot] = std::move(item);
        slotStore.set(items[slot].get(), slot);
    }

    // As much room in front as there are items, so that a run of insertions
    // at the front costs a shift only now and then.
    void makeRoomInFront()
    {
        const std::size_t room = std::max<std::size_t>(size(), 4);
        counted(size());
        std::vector<Ptr> grown(room + items.size());
        for (std::size_t i = 0; i < items.size(); ++i)
            grown[room + i] = std::move(items[i]);
        items = std::move(grown);
        head = room;
        for (std::size_t i = head; i < items.size(); ++i)
            slotStore.set(items[i].get(), i);
    }

    // A list that lost many items at the front and grows at the end gives
    // the room back.
    void dropRoomInFront()
    {
        counted(size());
        items.erase(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(head));
        head = 0;
        for (std::size_t i = 0; i < items.size(); ++i)
            slotStore.set(items[i].get(), i);
    }

    std::vector<Ptr> items;
    std::size_t head = 0;
    Slots slotStore;
};
