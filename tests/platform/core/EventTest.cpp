#include "platform/core/Event.h"

#include <gtest/gtest.h>

namespace scurry {
namespace {

TEST(EventTest, HandlersSubscribedDuringACallWaitForTheNext) {
    Event<> event;
    int late = 0;
    event.Subscribe([&] { event.Subscribe([&] { ++late; }); });
    event.Invoke();
    EXPECT_EQ(late, 0);
    event.Invoke();
    EXPECT_EQ(late, 1);
}

TEST(EventTest, AHandlerRemovedDuringACallIsNotCalledLaterInIt) {
    Event<> event;
    int second = 0;
    Event<>::Token secondToken = 0;
    event.Subscribe([&] { event.Unsubscribe(secondToken); });
    secondToken = event.Subscribe([&] { ++second; });
    event.Invoke();
    EXPECT_EQ(second, 0);
}

}  // namespace
}  // namespace scurry
