/*
 * Checks the listener list behind UI events: listeners run in the order they were added, and the
 * list may be changed while an event is being invoked. Removal takes effect at once, even within a
 * running Invoke, while an addition waits for the next one. Listeners append to strings or raise
 * counters, which the tests compare afterwards.
 */
#include "platform/core/Log.h"
#include "platform/ui/UiEvent.h"

#include <gtest/gtest.h>

#include <string>

namespace scurry {
namespace {

TEST(UiEventTest, ListenersRunInOrderUntilRemoved) {
    UiEvent<int> event;
    std::string calls;
    event.AddListener([&](int n) { calls += "a" + std::to_string(n); });
    const auto second = event.AddListener([&](int n) { calls += "b" + std::to_string(n); });
    event.Invoke(1);
    event.RemoveListener(second);
    // Removing an id that is already gone must do nothing, and must leave the first listener in
    // place.
    event.RemoveListener(second);
    event.Invoke(2);
    EXPECT_EQ(calls, "a1b1a2");
    event.RemoveAllListeners();
    event.Invoke(3);
    EXPECT_EQ(calls, "a1b1a2");
    EXPECT_FALSE(event.HasListeners());
}

TEST(UiEventTest, ListenerRemovedDuringInvokeIsNotCalledAfterwards) {
    UiEvent<> event;
    int laterCalls = 0;
    // Declared before the first listener, which captures it by reference and so sees the real id
    // assigned below.
    UiEvent<>::ListenerId later = 0;
    event.AddListener([&] { event.RemoveListener(later); });
    later = event.AddListener([&] { ++laterCalls; });
    event.Invoke();
    EXPECT_EQ(laterCalls, 0);
    event.Invoke();
    EXPECT_EQ(laterCalls, 0);
}

TEST(UiEventTest, ListenerAddedDuringInvokeWaitsForTheNextOne) {
    UiEvent<> event;
    int addedCalls = 0;
    bool added = false;
    event.AddListener([&] {
        // Adds the inner listener a single time, so repeated calls do not grow the list.
        if (added) return;
        added = true;
        event.AddListener([&] { ++addedCalls; });
    });
    event.Invoke();
    EXPECT_EQ(addedCalls, 0);
    event.Invoke();
    EXPECT_EQ(addedCalls, 1);
}

TEST(UiEventTest, EmptyListenerIsRefused) {
    UiEvent<> event;
    LogCapture log;
    // Id 0 means that nothing was added.
    EXPECT_EQ(event.AddListener(nullptr), 0u);
    EXPECT_FALSE(event.HasListeners());
    EXPECT_TRUE(log.Contains("an empty listener was added"));
    event.Invoke();
}

}  // namespace
}  // namespace scurry
