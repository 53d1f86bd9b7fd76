// Registrations that end themselves. A source (a registry, a preference
// store, the command stack) hands each listener one Subscription per source
// the first time the listener registers there; the listener's observer base
// holds them in its Subscriptions, so destroying the listener unregisters it
// everywhere, and a listener destroyed first is never called. A source that
// dies first is noticed through its lifetime token, so ending the
// subscription afterwards does nothing.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class Subscription {
public:
    Subscription() = default;
    // end runs at most once, and only while the source's token lives.
    Subscription(std::weak_ptr<void> sourceAlive, std::function<void()> end)
        : sourceAlive(std::move(sourceAlive))
        , endFunction(std::move(end))
    {
    }
    Subscription(Subscription&& other) noexcept
        : sourceAlive(std::move(other.sourceAlive))
        , endFunction(std::exchange(other.endFunction, nullptr))
    {
    }
    Subscription& operator=(Subscription&& other) noexcept
    {
        if (this != &other) {
            end();
            sourceAlive = std::move(other.sourceAlive);
            endFunction = std::exchange(other.endFunction, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { end(); }

    void end()
    {
        auto endNow = std::exchange(endFunction, nullptr);
        if (endNow && !sourceAlive.expired())
            endNow();
    }
    bool active() const { return endFunction && !sourceAlive.expired(); }

private:
    std::weak_ptr<void> sourceAlive;
    std::function<void()> endFunction;
};

// The subscriptions a listener holds, at most one per source (a source's
// subscription ends every registration of the listener there). Every
// observer base carries one; a copy of a listener listens to nothing.
class Subscriptions {
public:
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) {}
    Subscriptions& operator=(const Subscriptions&) { return *this; }
    // Ends the held ones newest first, so a source is left in the order it
    // was joined.
    ~Subscriptions() { endAll(); }

    bool holds(const void* source) const
    {
        for (const Entry& entry : entries)
            if (entry.source == source && entry.subscription.active())
                return true;
        return false;
    }
    // Keeps the subscription for the source unless one is held already.
    void hold(const void* source, Subscription subscription)
    {
        if (holds(source))
            return;
        std::erase_if(entries, [](const Entry& entry) { return !entry.subscription.active(); });
        entries.push_back({source, std::move(subscription)});
    }
    void endAll()
    {
        while (!entries.empty()) {
            Entry last = std::move(entries.back());
            entries.pop_back();
            last.subscription.end();
        }
    }

private:
    struct Entry {
        const void* source;
        Subscription subscription;
    };
    std::vector<Entry> entries;
};

// The base of every observer base: the subscriptions it holds end with it.
// What all observer interfaces of one listener share: its one list of
// subscriptions, so one call ends them all.
class SubscriptionHolder {
public:
    Subscriptions& subscriptions() { return held; }

private:
    Subscriptions held;
};

// The base of every observer interface. The first of a listener's
// interfaces to be destroyed ends all its subscriptions.
//
// The rule for a listener whose destructor does work (a window above all):
// its interfaces go only after its own part and the bases before them, so a
// notice arriving in between (a child that stores a preference as it goes,
// a model change made by a part being destroyed) would reach an object half
// destroyed. Its destructor therefore begins with endSubscriptions(*this),
// and removes no registration by hand.
class Subscriber : public virtual SubscriptionHolder {
public:
    ~Subscriber() { subscriptions().endAll(); }
};

// Ends every subscription of the listener, whichever interfaces it has.
inline void endSubscriptions(SubscriptionHolder& listener)
{
    listener.subscriptions().endAll();
}

// What a source keeps to hand out subscriptions: its lifetime token.
class SubscriptionSource {
public:
    SubscriptionSource() = default;
    // A copy is another source: the listeners of the original are not its own.
    SubscriptionSource(const SubscriptionSource&) {}
    SubscriptionSource& operator=(const SubscriptionSource&) { return *this; }

    // Makes sure the listener's subscriptions hold one for this source, ending
    // with end(). Call on every registration; only the first one counts.
    void join(Subscriptions& listener, std::function<void()> end) const
    {
        if (!listener.holds(this))
            listener.hold(this, Subscription(alive, std::move(end)));
    }

private:
    std::shared_ptr<char> alive = std::make_shared<char>();
};
