/*
 * Checks how listeners leave the sources they listen to: on request, on destruction, or after the
 * source has gone.
 */
#include "base/Subscription.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// A source of notices that keeps its listeners by pointer, as the
// registries do, and hands each one a subscription that takes it out.
struct Source {
    template <class Listener>
    void add(Listener* listener)
    {
        listeners.push_back(listener);
        // The callback captures this source by address, so it must not run once the source is
        // destroyed.
        token.join(listener->subscriptions(), [this, listener] { std::erase(listeners, listener); });
    }
    std::vector<const void*> listeners;
    SubscriptionSource token;
};

struct FirstObserver : Subscriber {
    virtual ~FirstObserver() = default;
};
struct SecondObserver : Subscriber {
    virtual ~SecondObserver() = default;
};
// Holds two separate Subscriber parts, one for each interface, each with its own subscriptions.
struct Listener : FirstObserver, SecondObserver {
    void listenTo(Source& first, Source& second)
    {
        // The cast picks one of the two Subscriber parts. Without it, the call to subscriptions()
        // in add() would be ambiguous.
        first.add(static_cast<FirstObserver*>(this));
        second.add(static_cast<SecondObserver*>(this));
    }
};

TEST(SubscriptionTest, OneCallEndsEveryInterfacesSubscriptions)
{
    Source first, second;
    Listener listener;
    listener.listenTo(first, second);
    ASSERT_EQ(first.listeners.size(), 1u);
    ASSERT_EQ(second.listeners.size(), 1u);
    endSubscriptions(listener);
    EXPECT_TRUE(first.listeners.empty());
    EXPECT_TRUE(second.listeners.empty());
}

TEST(SubscriptionTest, ADestroyedListenerLeavesEverySourceAndACopyListensToNothing)
{
    Source first, second;
    auto listener = std::make_unique<Listener>();
    listener->listenTo(first, second);
    {
        // The copy dies at the end of this block. Had it taken over the subscriptions, its end
        // would erase the original from the list.
        const Listener copy(*listener);
        EXPECT_EQ(first.listeners.size(), 1u);
    }
    EXPECT_EQ(first.listeners.size(), 1u) << "the copy's end took the original out";
    listener.reset();
    EXPECT_TRUE(first.listeners.empty());
    EXPECT_TRUE(second.listeners.empty());
}

TEST(SubscriptionTest, EndingAfterTheSourceIsGoneDoesNothing)
{
    Listener listener;
    {
        Source first, second;
        listener.listenTo(first, second);
    }
    // Nothing is left to compare. Running the callbacks here would reach into the lists of
    // destroyed sources.
    endSubscriptions(listener);
}

} // namespace
