/*
 * Checks frame pacing against a fake clock, so no test really waits. The pacer reads the time and
 * sleeps through two callbacks, and a sleep simply moves the clock on. Tests add work time by
 * hand, call EndFrame with a target rate, and check the frame length it returns.
 */
#include "platform/app/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace scurry {
namespace {

// A clock that moves only when the pacer sleeps or the test says a frame's work took time.
class FakeClock {
  public:
    // Both callbacks hold this, so the clock must outlive the pacer. The list keeps the sleep
    // asked for, without the oversleep.
    FramePacer Pacer() {
        return FramePacer([this] { return now; },
                          [this](double seconds) {
                              sleeps.push_back(seconds);
                              now += seconds + oversleep;
                          });
    }

    double now = 100;
    double oversleep = 0;
    std::vector<double> sleeps;
};

TEST(FramePacerTest, SleepsWhatRemainsOfTheFrame) {
    FakeClock clock;
    FramePacer pacer = clock.Pacer();
    // At 50 frames a second a frame lasts 0.02 s, and 0.004 s of work leaves 0.016 s to sleep.
    clock.now += 0.004;
    EXPECT_NEAR(pacer.EndFrame(50), 0.02, 1e-9);
    ASSERT_EQ(clock.sleeps.size(), 1u);
    EXPECT_NEAR(clock.sleeps[0], 0.016, 1e-9);
}

TEST(FramePacerTest, ASlowFrameDoesNotSleepAndTheNextIsNotRushed) {
    FakeClock clock;
    FramePacer pacer = clock.Pacer();
    clock.now += 0.05;
    EXPECT_NEAR(pacer.EndFrame(60), 0.05, 1e-9);
    EXPECT_TRUE(clock.sleeps.empty());
    // The next frame is timed from the late frame's end, so it is not shortened to catch up.
    clock.now += 0.001;
    EXPECT_NEAR(pacer.EndFrame(60), 1.0 / 60, 1e-9) << "a full frame after the late one";
}

TEST(FramePacerTest, OversleepingIsMadeUpByTheNextFrame) {
    FakeClock clock;
    clock.oversleep = 0.002;
    FramePacer pacer = clock.Pacer();
    double total = 0;
    for (int i = 0; i < 60; ++i)
        total += pacer.EndFrame(60);
    // Uncorrected, the total would be 60 × (1/60 + 0.002) = 1.12 s. With correction, about one
    // oversleep of 0.002 s remains.
    EXPECT_NEAR(total, 1.0, 0.0025) << "sixty frames take a second, not 60 × 2 ms more";
}

TEST(FramePacerTest, AStallCountsAsTheLongestFrame) {
    FakeClock clock;
    FramePacer pacer = clock.Pacer();
    clock.now += 3.0;
    // The clock moved by 3 s, but the returned length is capped, so game code does not get one
    // huge step.
    EXPECT_DOUBLE_EQ(pacer.EndFrame(60), FramePacer::kMaxFrameSeconds);
}

TEST(FramePacerTest, NoTargetMeansSixtyFramesASecond) {
    for (int target : {0, -1}) {
        FakeClock clock;
        FramePacer pacer = clock.Pacer();
        EXPECT_NEAR(pacer.EndFrame(target), 1.0 / 60, 1e-9) << target;
    }
}

}  // namespace
}  // namespace scurry
