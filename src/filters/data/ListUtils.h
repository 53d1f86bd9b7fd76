// Operations over the ordered lists of weak references in which filters,
// selectors and controllers hold their selections. Two entries denote the same
// entity when both can be locked and yield the same object; an empty or
// expired entry matches nothing, not even a copy of itself. The inputs are
// never changed and their order passes into the results. Membership tests
// hash the locked pointers, so long selections cost linear, not quadratic,
// time.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

namespace ListUtils {

// The object an entry denotes, or null when it denotes none. The pointer only
// serves as an identity while the lists are compared, nothing is held.
template <class T>
const void* identityOf(const std::weak_ptr<T>& entry)
{
    const std::shared_ptr<T> locked = entry.lock();
    return locked.get();
}

template <class T>
const void* identityOf(T* entry)
{
    return entry;
}

// The entries of first whose entity second does not hold, repeats in first
// kept; empty and expired entries of first are always kept.
template <class T>
std::vector<std::weak_ptr<T>> difference(const std::vector<std::weak_ptr<T>>& first,
                                         const std::vector<std::weak_ptr<T>>& second)
{
    std::unordered_set<const void*> held;
    held.reserve(second.size());
    for (const auto& entry : second)
        if (const void* id = identityOf(entry))
            held.insert(id);
    std::vector<std::weak_ptr<T>> result;
    for (const auto& entry : first) {
        const void* id = identityOf(entry);
        if (!id || !held.count(id))
            result.push_back(entry);
    }
    return result;
}

// The entries of both lists, first list first, each entity once; every empty
// or expired entry is taken, since it matches nothing. Also for plain pointers,
// where equal pointers are the same entity.
template <class Entry>
std::vector<Entry> unite(const std::vector<Entry>& first, const std::vector<Entry>& second)
{
    std::unordered_set<const void*> taken;
    taken.reserve(first.size() + second.size());
    std::vector<Entry> result;
    for (const auto* list : {&first, &second})
        for (const auto& entry : *list) {
            const void* id = identityOf(entry);
            if (!id || taken.insert(id).second)
                result.push_back(entry);
        }
    return result;
}

// True when list holds the entity that reference denotes; false for an empty
// or expired reference.
template <class T>
bool contains(const std::weak_ptr<T>& reference, const std::vector<std::weak_ptr<T>>& list)
{
    const std::shared_ptr<T> wanted = reference.lock();
    if (!wanted)
        return false;
    for (const auto& entry : list)
        if (identityOf(entry) == wanted.get())
            return true;
    return false;
}

// The list without its empty and expired entries.
template <class T>
std::vector<std::weak_ptr<T>> living(const std::vector<std::weak_ptr<T>>& list)
{
    std::vector<std::weak_ptr<T>> result;
    result.reserve(list.size());
    for (const auto& entry : list)
        if (!entry.expired())
            result.push_back(entry);
    return result;
}

// True when the two lists hold the same entities the same number of times,
// order ignored: a multiset comparison, so it holds both ways. Empty and
// expired entries count as one kind of entry among themselves (the selection
// of a deleted entity equals another such selection).
template <class T>
bool sameEntries(const std::vector<std::weak_ptr<T>>& a, const std::vector<std::weak_ptr<T>>& b)
{
    if (a.size() != b.size())
        return false;
    // Two sorted runs of identities: no allocation per entry, which a map of
    // counts made thousands of for a selector of every code.
    auto identities = [](const std::vector<std::weak_ptr<T>>& list) {
        std::vector<const void*> ids;
        ids.reserve(list.size());
        for (const auto& entry : list)
            ids.push_back(identityOf(entry));
        std::sort(ids.begin(), ids.end(), std::less<const void*>());
        return ids;
    };
    return identities(a) == identities(b);
}

} // namespace ListUtils
