// A map from titles to a small value, kept flat: the characters of every
// title in one buffer, the entries in one vector, and an open-addressing
// table of entry numbers, each beside a part of its title's hash. A title
// costs no node or string of its own, and a look-up reads the table and,
// on a likely match only, one entry and its characters; a project's
// thousands of titles then stay in few cache lines and go in a few frees.
// An entry keeps its number from insert to erase, so whoever keeps the
// number gives the title back without a look-up.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

template <typename Value>
class TitleMap {
public:
    static constexpr std::uint32_t NONE = ~std::uint32_t{0};

    std::size_t size() const { return live; }
    bool empty() const { return live == 0; }

    // The entry of the title, or NONE.
    std::uint32_t find(std::wstring_view title) const
    {
        if (table.empty())
            return NONE;
        const std::uint32_t hash = hashOf(title);
        for (std::size_t at = hash & mask();; at = (at + 1) & mask()) {
            const std::uint64_t cell = table[at];
            if (cell == EMPTY)
                return NONE;
            const auto entry = static_cast<std::uint32_t>(cell);
            if (static_cast<std::uint32_t>(cell >> 32) == hash && titleOf(entry) == title)
                return entry;
        }
    }

    // True while the number belongs to an entry of this map.
    bool holds(std::uint32_t entry) const { return entry < entries.size() && entries[entry].used; }

    // Both hold until the next insert.
    std::wstring_view title(std::uint32_t entry) const { return titleOf(entry); }
    Value& value(std::uint32_t entry) { return entries[entry].value; }
    const Value& value(std::uint32_t entry) const { return entries[entry].value; }

    // The entry of the title; a new one holds a value-initialized Value.
    std::uint32_t insert(std::wstring_view title)
    {
        if (const std::uint32_t found = find(title); found != NONE)
            return found;
        if ((live + 1) * 2 > table.size())
            growTable();
        if (dropped > 1024 && dropped * 2 > characters.size())
            compactCharacters();
        std::uint32_t entry;
        if (!freeEntries.empty()) {
            entry = freeEntries.back();
            freeEntries.pop_back();
        } else {
            entry = static_cast<std::uint32_t>(entries.size());
            entries.emplace_back();
        }
        Entry& made = entries[entry];
        made.offset = static_cast<std::uint32_t>(characters.size());
        made.length = static_cast<std::uint32_t>(title.size());
        made.hash = hashOf(title);
        made.used = true;
        made.value = Value{};
        characters.insert(characters.end(), title.begin(), title.end());
        place(made.hash, entry);
        ++live;
        return entry;
    }

    // Gives the entry back; its number may come back for another title.
    void erase(std::uint32_t entry)
    {
        if (!holds(entry))
            return;
        Entry& gone = entries[entry];
        std::size_t at = gone.hash & mask();
        while (static_cast<std::uint32_t>(table[at]) != entry)
            at = (at + 1) & mask();
        // Backward shift: every cell of the run that could sit in the freed
        // cell moves up, so that a look-up still stops at the first empty one.
        for (std::size_t next = (at + 1) & mask(); table[next] != EMPTY; next = (next + 1) & mask()) {
            const std::size_t home = static_cast<std::uint32_t>(table[next] >> 32) & mask();
            const bool movable = at <= next ? (home <= at || home > next) : (home <= at && home > next);
            if (movable) {
                table[at] = table[next];
                at = next;
            }
        }
        table[at] = EMPTY;
        gone.used = false;
        gone.value = Value{};
        dropped += gone.length;
        freeEntries.push_back(entry);
        --live;
    }

    // Erases every entry whose value satisfies `drop`, in one pass over the
    // entries and a table built anew for those kept: for many at once.
    template <typename Drop>
    void eraseIf(Drop drop)
    {
        for (std::uint32_t entry = 0; entry < entries.size(); ++entry) {
            Entry& e = entries[entry];
            if (!e.used || !drop(std::as_const(e.value)))
                continue;
            e.used = false;
            e.value = Value{};
            dropped += e.length;
            freeEntries.push_back(entry);
            --live;
        }
        std::size_t cells = 16;
        while (cells < live * 2)
            cells *= 2;
        table.assign(cells, EMPTY);
        for (std::uint32_t entry = 0; entry < entries.size(); ++entry)
            if (entries[entry].used)
                place(entries[entry].hash, entry);
    }

private:
    static constexpr std::uint64_t EMPTY = ~std::uint64_t{0};

    struct Entry {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
        std::uint32_t hash = 0;
        bool used = false;
        Value value{};
    };

    static std::uint32_t hashOf(std::wstring_view title)
    {
        const std::size_t hash = std::hash<std::wstring_view>{}(title);
        return static_cast<std::uint32_t>(hash ^ (static_cast<std::uint64_t>(hash) >> 32));
    }

    std::size_t mask() const { return table.size() - 1; }

    std::wstring_view titleOf(std::uint32_t entry) const
    {
        const Entry& e = entries[entry];
        return {characters.data() + e.offset, e.length};
    }

    void place(std::uint32_t hash, std::uint32_t entry)
    {
        std::size_t at = hash & mask();
        while (table[at] != EMPTY)
            at = (at + 1) & mask();
        table[at] = (static_cast<std::uint64_t>(hash) << 32) | entry;
    }

    // Twice the cells, each entry placed again by the hash it keeps.
    void growTable()
    {
        std::vector<std::uint64_t> old(std::max<std::size_t>(16, table.size() * 2), EMPTY);
        std::swap(old, table);
        for (const std::uint64_t cell : old)
            if (cell != EMPTY)
                place(static_cast<std::uint32_t>(cell >> 32), static_cast<std::uint32_t>(cell));
    }

    // The characters of erased titles leave the buffer once they are the
    // larger part of it.
    void compactCharacters()
    {
        std::vector<wchar_t> kept;
        kept.reserve(characters.size() - dropped);
        for (Entry& e : entries) {
            if (!e.used)
                continue;
            const auto from = characters.begin() + e.offset;
            e.offset = static_cast<std::uint32_t>(kept.size());
            kept.insert(kept.end(), from, from + e.length);
        }
        characters = std::move(kept);
        dropped = 0;
    }

    std::vector<Entry> entries;
    std::vector<std::uint32_t> freeEntries;
    std::vector<wchar_t> characters;
    std::size_t dropped = 0;
    std::vector<std::uint64_t> table;
    std::size_t live = 0;
};
