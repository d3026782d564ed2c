/*
 * Runs autoplay without a window and checks the pointer events it produces. Events drives a feed
 * frame by frame while a recorder writes what passes through into memory, then parses that text
 * back into events. The tests compare whole event lists for repeatability, or walk one list to
 * check its timing and positions. The seed and the frame count are the inputs that vary.
 */
#include "platform/app/Autoplay.h"

#include "platform/app/InputFeed.h"
#include "platform/app/InputRecorder.h"
#include "platform/app/InputRecording.h"
#include "platform/core/World.h"
#include "platform/input/InputService.h"
#include "platform/input/InputSystem.h"

#include <gtest/gtest.h>

#include <sstream>

namespace scurry {
namespace {

constexpr double kFrame = 1.0 / 60;

// The events autoplay feeds over `frames` frames on a 540 × 960 screen, read back from what a
// recorder saw.
std::vector<InputEvent> Events(std::uint64_t seed, int frames) {
    World world;
    std::ostringstream out;
    InputRecorder recorder(out, "memory");
    InputFeed feed(world, &recorder);
    feed.SetScreenSize(540, 960);
    Autoplay autoplay(seed);
    for (int frame = 0; frame < frames; ++frame) {
        feed.BeginFrame(frame);
        autoplay.BeforeFrame(kFrame, feed);
    }
    // The recording is read back from the stream's text, so the recorder must be flushed before
    // that text is copied.
    recorder.Flush();
    std::istringstream in(out.str());
    return ReadInputRecording(in, "memory");
}

TEST(AutoplayTest, TheSameSeedPlaysTheSameAndAnotherSeedDoesNot) {
    EXPECT_EQ(Events(7, 3600), Events(7, 3600));
    EXPECT_NE(Events(7, 3600), Events(8, 3600));
}

TEST(AutoplayTest, HoldsAndReleasesInTurnForTheirDurations) {
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        const std::vector<InputEvent> events = Events(seed, 60 * 120);
        ASSERT_GT(events.size(), 40u) << "two minutes hold a press every few seconds";
        // The first gap is measured from frame 0, so the first event, a press, has to respect the
        // release durations too.
        int previous = 0;
        for (size_t i = 0; i < events.size(); ++i) {
            const bool down = i % 2 == 0;
            ASSERT_EQ(events[i].action, down ? PointerAction::Down : PointerAction::Up) << i;
            const double seconds = (events[i].frame - previous) * kFrame;
            const double min = down ? Autoplay::kMinRelease : Autoplay::kMinHold;
            const double max = down ? Autoplay::kMaxRelease : Autoplay::kMaxHold;
            // A phase ends at the first frame boundary at or after its drawn length.
            EXPECT_GE(seconds, min - 1e-9) << "seed " << seed << " event " << i;
            // One frame of slack covers the rounding up to a boundary, and 1e-9 covers
            // floating-point error.
            EXPECT_LE(seconds, max + kFrame + 1e-9) << "seed " << seed << " event " << i;
            previous = events[i].frame;
        }
    }
}

TEST(AutoplayTest, PressesNearTheBottomCentreOfTheScreen) {
    const std::vector<InputEvent> events = Events(11, 60 * 60);
    ASSERT_GT(events.size(), 10u) << "a minute of play presses many times";
    for (const InputEvent& event : events) {
        if (event.action != PointerAction::Down) continue;
        // Half of 540 is 270, so x may run from 210 to 330, while y stays below 288.
        EXPECT_NEAR(event.position.x, 270, 60);
        EXPECT_GT(event.position.y, 0);
        EXPECT_LT(event.position.y, 960 * 0.3f);
    }
}

}  // namespace
}  // namespace scurry
