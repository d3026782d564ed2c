/*
 * Exercises how ActionEvent orders its handlers and copes with changes to its handler list while a
 * raise is under way. The fixture drives a real action, so a raise comes from queuing a pointer
 * press and advancing the clock, not from calling the event directly. Handlers append their names
 * to one shared list, which the tests compare after one or more presses.
 */
#include "platform/input/ActionEvent.h"

#include "InputTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace scurry {
namespace {

using ::testing::ElementsAre;

// Each press of the pointer raises MainInputDown's `performed` once.
class ActionEventTest : public PlayerControlsTest {
  protected:
    // The release gets a frame of its own so that the action is back at rest on return and the
    // next call is a new press.
    void Press() {
        input.SetPointerPressed(true);
        clock.Frame();
        input.SetPointerPressed(false);
        clock.Frame();
    }

    ActionEvent& event = mainInputDown.performed;
    std::vector<std::string> calls;
};

TEST_F(ActionEventTest, HandlersRunInSubscriptionOrder) {
    event.Subscribe([this](const CallbackContext&) { calls.push_back("first"); });
    event.Subscribe([this](const CallbackContext&) { calls.push_back("second"); });
    Press();

    EXPECT_THAT(calls, ElementsAre("first", "second"));
}

TEST_F(ActionEventTest, UnsubscribingInsideAHandlerIsSafe) {
    // The handler captures both tokens by reference, because their values exist only once
    // Subscribe has returned.
    CallbackToken first{};
    CallbackToken third{};
    // The first handler removes itself and the third, which has not run yet in this raise.
    first = event.Subscribe([&](const CallbackContext&) {
        calls.push_back("first");
        event.Unsubscribe(first);
        event.Unsubscribe(third);
    });
    const CallbackToken second =
        event.Subscribe([this](const CallbackContext&) { calls.push_back("second"); });
    third = event.Subscribe([this](const CallbackContext&) { calls.push_back("third"); });

    Press();
    Press();
    EXPECT_THAT(calls, ElementsAre("first", "second", "second"));

    event.Unsubscribe(second);
    // Removing the same token twice must change nothing.
    event.Unsubscribe(second);
    EXPECT_FALSE(event.HasSubscribers());
    Press();
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(ActionEventTest, HandlerSubscribedInsideAHandlerFirstRunsAtTheNextRaise) {
    bool subscribed = false;
    event.Subscribe([&](const CallbackContext&) {
        calls.push_back("outer");
        if (subscribed) return;
        subscribed = true;
        // Enough new handlers to make any reallocating container move the running one.
        for (int i = 0; i < 64; ++i) {
            event.Subscribe([this](const CallbackContext&) { calls.push_back("inner"); });
        }
    });

    Press();
    EXPECT_THAT(calls, ElementsAre("outer"));
    Press();
    // The outer handler ran in both raises, and its 64 additions ran once each in the second.
    EXPECT_EQ(calls.size(), 2u + 64u);
}

}  // namespace
}  // namespace scurry
