// The observer table of a registry: observers keyed by address, each with one
// flag (which projects it hears about), told in address order.
#pragma once

#include <map>
#include <vector>

template <typename Observer>
class ObserverMap {
public:
    // An observer already present keeps its single entry and takes the flag.
    void add(Observer* observer, bool flag) { entries[observer] = flag; }
    void remove(Observer* observer) { entries.erase(observer); }
    bool contains(Observer* observer) const { return entries.count(observer) != 0; }
    bool empty() const { return entries.empty(); }

    // Calls notice(observer) for each observer whose flag admits the notice.
    // Walks a snapshot and skips observers removed meanwhile, so an observer
    // may register or unregister observers (itself included) while it is told.
    template <typename Admits, typename Notice>
    void notify(Admits admits, Notice notice) const
    {
        std::vector<Observer*> snapshot;
        snapshot.reserve(entries.size());
        for (const auto& entry : entries)
            snapshot.push_back(entry.first);
        for (Observer* observer : snapshot) {
            auto found = entries.find(observer);
            if (found != entries.end() && admits(found->second))
                notice(observer);
        }
    }

private:
    std::map<Observer*, bool> entries;
};
