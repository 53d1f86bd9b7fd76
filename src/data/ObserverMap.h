// The observer table of a registry: observers with one flag each (which
// projects they hear about), told in the order they registered, so what a
// window sees never depends on where its observer happens to live in memory.
// Each observer holds a subscription to the table (Observer is a Subscriber),
// so one destroyed without being removed leaves it by itself.
#pragma once

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "base/Subscription.h"

template <typename Observer>
class ObserverMap {
public:
    ObserverMap() = default;
    ObserverMap(const ObserverMap&) = delete;
    ObserverMap& operator=(const ObserverMap&) = delete;

    // An observer already present keeps its single entry and its place, and
    // takes the flag.
    void add(Observer* observer, bool flag)
    {
        if (flags.insert_or_assign(observer, flag).second)
            order.push_back(observer);
        source.join(observer->subscriptions(), [this, observer] { remove(observer); });
    }
    void remove(Observer* observer)
    {
        if (flags.erase(observer) != 0)
            order.erase(std::find(order.begin(), order.end(), observer));
    }
    bool contains(Observer* observer) const { return flags.count(observer) != 0; }
    bool empty() const { return order.empty(); }

    // Calls notice(observer) for each observer whose flag admits the notice,
    // in registration order. Walks a snapshot and skips observers removed
    // meanwhile, so an observer may register or unregister observers (itself
    // included) while it is told; one registered meanwhile hears the next one.
    template <typename Admits, typename Notice>
    void notify(Admits admits, Notice notice) const
    {
        const std::vector<Observer*> snapshot = order;
        for (Observer* observer : snapshot) {
            auto found = flags.find(observer);
            if (found != flags.end() && admits(found->second))
                notice(observer);
        }
    }

private:
    SubscriptionSource source;
    std::vector<Observer*> order;
    std::unordered_map<Observer*, bool> flags;
};
