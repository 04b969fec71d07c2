/*
 * Checks that an event calls its handlers in the order they subscribed, and that a handler lives
 * exactly as long as its Subscription, even when that ends during a raise or after the event
 * itself.
 */
#include "platform/event.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace Rimefold {
namespace {

TEST(Event, RaisesInOrderAndStopsWhenSubscriptionDrops) {
    Event<int> event;
    std::vector<int> seen;
    Subscription first = event.Subscribe([&](int v) { seen.push_back(v); });
    // The optional lets the test destroy this subscription early, between the two raises.
    std::optional<Subscription> second = event.Subscribe([&](int v) { seen.push_back(v * 10); });
    event.Raise(1);
    second.reset();
    event.Raise(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 2}));
}

TEST(Event, HandlerMayUnsubscribeAnotherDuringRaise) {
    Event<> event;
    int laterCalls = 0;
    Subscription later;
    // This handler runs first and drops the second one, which must then be skipped within the same
    // raise.
    Subscription first = event.Subscribe([&] { later.Reset(); });
    later = event.Subscribe([&] { ++laterCalls; });
    event.Raise();
    EXPECT_EQ(laterCalls, 0);
    EXPECT_EQ(event.HandlerCount(), 1u);
}

TEST(Event, SubscriptionOutlivingEventIsHarmless) {
    Subscription kept;
    {
        Event<> event;
        kept = event.Subscribe([] {});
    }
    kept.Reset();
    EXPECT_FALSE(kept.Active());
}

}  // namespace
}  // namespace Rimefold
