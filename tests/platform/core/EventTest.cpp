/*
 * Checks who is called when the list of handlers changes, above all while a call is running. The
 * Event tests add, remove and free subscribers from inside a handler. The WorldEvent tests use
 * static events, which outlive worlds and scenes, and check that subscriptions end with their
 * owner and belong to the world that is current when they are made.
 */
#include "platform/core/Event.h"

#include "platform/core/GameObject.h"
#include "platform/core/WorldEvent.h"

#include <gtest/gtest.h>

#include <memory>

namespace scurry {
namespace {

TEST(EventTest, HandlersSubscribedDuringACallWaitForTheNext) {
    Event<> event;
    int late = 0;
    event.Subscribe([&] { event.Subscribe([&] { ++late; }); });
    event.Invoke();
    EXPECT_EQ(late, 0);
    // In this second call the outer handler subscribes yet another inner one, which again has to
    // wait. Only the one added in the first call runs, so the count is 1 and not 2.
    event.Invoke();
    EXPECT_EQ(late, 1);
}

TEST(EventTest, AHandlerRemovedDuringACallIsNotCalledLaterInIt) {
    Event<> event;
    int second = 0;
    // Declared ahead of both handlers because the first captures it by reference, before the
    // second subscription gives it its value.
    Event<>::Token secondToken = 0;
    event.Subscribe([&] { event.Unsubscribe(secondToken); });
    secondToken = event.Subscribe([&] { ++second; });
    event.Invoke();
    EXPECT_EQ(second, 0);
}

TEST(EventTest, AnOwnerFreedInsideTheCallIsNotCalledLaterInIt) {
    Event<int> event;
    auto owner = std::make_unique<Object>();
    int called = 0;
    event.Subscribe([&](int) { owner.reset(); });
    event.Subscribe(*owner, [&](int) { ++called; });
    event.Invoke(1);
    EXPECT_EQ(called, 0);
    // The second call shows that the freed owner's handler stays away for good. Resetting the
    // empty pointer again does nothing.
    event.Invoke(2);
    EXPECT_EQ(called, 0);
}

TEST(EventTest, AnOwnedSubscriptionEndsWithItsOwnerAndTheOthersStay) {
    Event<> event;
    int owned = 0, free = 0;
    {
        Object owner;
        event.Subscribe(owner, [&] { ++owned; });
        event.Subscribe([&] { ++free; });
        event.Invoke();
    }
    event.Invoke();
    EXPECT_EQ(owned, 1);
    EXPECT_EQ(free, 2);
}

// Subscribes to the world's event when it is created. Its handler writes into the listener, so a
// stale call would write into freed memory (which the sanitizer build reports).
class Listener : public Behaviour {
    SCURRY_COMPONENT(Listener)
  public:
    // Static, so it remains when a scene with its listeners is gone. Passing *this to Subscribe
    // ties the handler to the listener's lifetime.
    static inline WorldEvent<int> rung;
    static inline int calls = 0;
    int heard = 0;
    void Awake() override {
        rung.Subscribe(*this, [this](int times) {
            heard += times;
            calls += times;
        });
    }
};

TEST(WorldEventTest, AReloadedSceneLeavesNoStaleHandler) {
    World world;
    world.SetBuildList({{"Belfry", [](Scene& scene) {
                             scene.CreateObject("listener").AddComponent<Listener>();
                         }}});
    // The counter is shared by all listeners and keeps its value between tests, so it has to start
    // from zero here.
    Listener::calls = 0;
    world.LoadScene(0);
    Listener::rung.Invoke(1);
    world.LoadScene(0);
    Listener::rung.Invoke(1);
    // One call before the reload and one after it give 2. A handler left over from the first scene
    // would make it 3.
    EXPECT_EQ(Listener::calls, 2) << "only the listener of the scene loaded now hears the event";
    world.LoadScene(0);
    EXPECT_TRUE(Listener::rung.HasSubscribers());
}

TEST(WorldEventTest, EachWorldHasItsOwnEventBehindTheName) {
    static WorldEvent<> bell;
    int outer = 0, inner = 0;
    World first;
    bell.Subscribe([&] { ++outer; });
    {
        World second;
        EXPECT_FALSE(bell.HasSubscribers());
        bell.Subscribe([&] { ++inner; });
        bell.Invoke();
    }
    // With the second world gone, the same static event reaches the first world's handler again.
    // That handler missed the call made inside the block, so both counts are 1.
    bell.Invoke();
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(inner, 1);
}

}  // namespace
}  // namespace scurry
