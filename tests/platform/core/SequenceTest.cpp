/*
 * Runs coroutine sequences on a behaviour and steps the world in frames of 1/60 s to see when they
 * resume and what ends them. The fixture gives each test a world with one Host, the small
 * coroutines report progress through references to variables of the caller, and FramesUntil turns
 * a wait into a count of frames. The tests cover scaled and real waits, and the ending of a
 * sequence by deactivation, destruction or its handle.
 */
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/sequence/Sequence.h"
#include "platform/sequence/SequenceScheduler.h"

#include <gtest/gtest.h>

namespace scurry {
namespace {

class Host : public Behaviour {
    SCURRY_COMPONENT(Host)
};

class SequenceTest : public ::testing::Test {
  protected:
    World world;
    // Built from world, as host is from object, so the order of these three members matters.
    GameObject& object = world.ActiveScene().CreateObject("host");
    Host& host = object.AddComponent<Host>();

    // Frames of 1/60 s until `done` is set; -1 when it never is within `limit` frames.
    int FramesUntil(const bool& done, int limit = 1000) {
        for (int frame = 1; frame <= limit; ++frame) {
            world.Frame(1.0 / 60);
            if (done) return frame;
        }
        return -1;
    }
};

// The coroutine keeps a reference to done and not a copy, so the variable must outlive the
// sequence's last step.
Sequence SetAfter(bool& done, float seconds) {
    co_await WaitSeconds(seconds);
    done = true;
}

Sequence SetAfterRealTime(bool& done, float seconds) {
    co_await WaitRealSeconds(seconds);
    done = true;
}

Sequence Steps(int& reached) {
    reached = 1;
    co_await NextFrame();
    reached = 2;
    co_await NextFrame();
    reached = 3;
}

TEST_F(SequenceTest, CodeBeforeTheFirstWaitRunsInsideTheStartCall) {
    int reached = 0;
    host.StartSequence(Steps(reached));
    EXPECT_EQ(reached, 1);
    world.Frame(1.0 / 60);
    EXPECT_EQ(reached, 2);
    world.Frame(1.0 / 60);
    EXPECT_EQ(reached, 3);
    EXPECT_EQ(world.Sequences().RunningCount(), 0u);
}

/// Starts a wait of nought of each kind in its first update.
class ZeroWaiter : public Behaviour {
    SCURRY_COMPONENT(ZeroWaiter)

  public:
    bool scaledDone = false;
    bool realDone = false;
    void Update() override {
        // Update comes round each frame, and without this check each one would start two more
        // waits.
        if (started) return;
        started = true;
        StartSequence(SetAfter(scaledDone, 0));
        StartSequence(SetAfterRealTime(realDone, 0));
    }

  private:
    bool started = false;
};

TEST_F(SequenceTest, AWaitOfNoughtStartedInAFrameEndsInTheNext) {
    ZeroWaiter& waiter = object.AddComponent<ZeroWaiter>();
    world.Frame(1.0 / 60);
    EXPECT_FALSE(waiter.scaledDone) << "the clock had already moved on by this frame";
    EXPECT_FALSE(waiter.realDone);
    world.Frame(1.0 / 60);
    EXPECT_TRUE(waiter.scaledDone);
    EXPECT_TRUE(waiter.realDone);
}

TEST_F(SequenceTest, ScaledWaitTakesTwiceAsLongAtHalfTimeScaleButRealWaitDoesNot) {
    // At half scale a frame of 1/60 s moves the scaled clock by 1/120 s, so a scaled second takes
    // 120 frames and a real one 60.
    Time::SetTimeScale(0.5f);
    bool scaledDone = false, realDone = false;
    host.StartSequence(SetAfter(scaledDone, 1.0f));
    host.StartSequence(SetAfterRealTime(realDone, 1.0f));
    EXPECT_EQ(FramesUntil(realDone), 60);
    EXPECT_FALSE(scaledDone);
    EXPECT_EQ(FramesUntil(scaledDone), 60) << "another 60 frames: 120 in all, 2 s of real time";
}

TEST_F(SequenceTest, RealWaitGoesOnWhileTimeIsStopped) {
    Time::SetTimeScale(0);
    bool scaledDone = false, realDone = false;
    host.StartSequence(SetAfter(scaledDone, 0.5f));
    host.StartSequence(SetAfterRealTime(realDone, 0.5f));
    EXPECT_EQ(FramesUntil(realDone), 30);
    EXPECT_EQ(FramesUntil(scaledDone, 200), -1);
}

TEST_F(SequenceTest, SequenceEndsWhenItsObjectIsDeactivatedAndDoesNotComeBack) {
    bool done = false;
    host.StartSequence(SetAfter(done, 0.1f));
    object.SetActive(false);
    EXPECT_EQ(world.Sequences().RunningCount(), 0u);
    object.SetActive(true);
    // 60 frames are 1 s, ten times the wait, so -1 means that reactivating did not resume it.
    EXPECT_EQ(FramesUntil(done, 60), -1);
}

TEST_F(SequenceTest, DisablingTheBehaviourAloneDoesNotEndIt) {
    bool done = false;
    host.StartSequence(SetAfter(done, 0.1f));
    host.SetEnabled(false);
    // FramesUntil gives -1 for a wait that does not end, so a positive count means that it
    // finished.
    EXPECT_GT(FramesUntil(done, 60), 0);
}

TEST_F(SequenceTest, SequenceEndsWithItsDestroyedObject) {
    bool done = false;
    host.StartSequence(SetAfter(done, 0.1f));
    // Once the next frame has run, object and host refer to something destroyed, so the checks
    // below use only world and done.
    Destroy(object);
    world.Frame(1.0 / 60);
    EXPECT_EQ(world.Sequences().RunningCount(), 0u);
    for (int i = 0; i < 20; ++i)
        world.Frame(1.0 / 60);
    EXPECT_FALSE(done);
}

TEST_F(SequenceTest, StartingOnAnInactiveObjectRunsNothing) {
    object.SetActive(false);
    int reached = 0;
    EXPECT_FALSE(host.StartSequence(Steps(reached)));
    // Not even the part before the first wait ran, unlike on an active object.
    EXPECT_EQ(reached, 0);
}

Sequence DeactivateSelf(GameObject& object, bool& after) {
    co_await NextFrame();
    // Runs while this very coroutine is executing, and a coroutine may be destroyed only while
    // suspended, so its end has to wait until control leaves it at the co_await below.
    object.SetActive(false);
    co_await NextFrame();
    after = true;
}

TEST_F(SequenceTest, SequenceThatDeactivatesItsOwnObjectEndsSafely) {
    bool after = false;
    host.StartSequence(DeactivateSelf(object, after));
    for (int i = 0; i < 5; ++i)
        world.Frame(1.0 / 60);
    EXPECT_FALSE(after);
    EXPECT_EQ(world.Sequences().RunningCount(), 0u);
}

TEST_F(SequenceTest, StopEndsOneSequence) {
    bool first = false, second = false;
    SequenceHandle handle = host.StartSequence(SetAfter(first, 0.1f));
    host.StartSequence(SetAfter(second, 0.1f));
    host.StopSequence(handle);
    // 0.1 s at 1/60 s a frame is 6 frames.
    EXPECT_EQ(FramesUntil(second), 6) << "the other sequence runs on";
    EXPECT_FALSE(first);
}

}  // namespace
}  // namespace scurry
