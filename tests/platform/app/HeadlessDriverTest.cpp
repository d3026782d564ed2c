/*
 * Runs a world through the headless frame loop and checks what the run leaves behind: the clock,
 * the log lines and the state of the input system. ScriptProbe is handed the feed ahead of a
 * frame, notes what it sees there and applies a single press. The tests read their results only
 * after RunHeadless returns, so per-frame input flags show the state of the last frame.
 */
#include "platform/app/HeadlessDriver.h"

#include "platform/app/InputFeed.h"
#include "platform/app/PointerScript.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/InputService.h"

#include <gtest/gtest.h>

namespace scurry {
namespace {

// Presses at frame 2, and notes every frame and time step it was asked about.
class ScriptProbe final : public PointerScript {
  public:
    void BeforeFrame(double seconds, InputFeed& feed) override {
        frames.push_back(feed.Frame());
        steps.push_back(seconds);
        screen = feed.ScreenSize();
        // Input applied here belongs to the frame about to run, so frame 2 itself must already see
        // the press.
        if (feed.Frame() == 2) feed.Apply(PointerAction::Down, {10, 20});
    }
    std::vector<int> frames;
    std::vector<double> steps;
    Vec2 screen{0.0f};
};

TEST(HeadlessDriverTest, RunsTheFramesOfAnEmptyWorldAtOneSixtiethOfASecond) {
    World world;
    InputFeed feed(world);
    LogCapture log;
    RunHeadless(world, feed, {.frames = 120});
    EXPECT_EQ(world.GetClock().frameCount, 120);
    EXPECT_NEAR(world.GetClock().realTime, 2.0, 1e-9);
    EXPECT_TRUE(log.Contains("headless: running 120 frames"));
    EXPECT_TRUE(log.Contains("headless: 120 frames done, 2.00 s of game time"));
}

TEST(HeadlessDriverTest, TheScriptFeedsTheInputBeforeEachFrame) {
    World world;
    InputSystem& input = world.Service<InputService>().System();
    InputFeed feed(world);
    ScriptProbe script;
    RunHeadless(world, feed, {.frames = 3, .script = &script});
    EXPECT_EQ(script.frames, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(script.steps, (std::vector<double>{1.0 / 60, 1.0 / 60, 1.0 / 60}));
    EXPECT_EQ(script.screen, Vec2(540, 960));
    // With three frames numbered 0 to 2, the press falls in the last one and its per-frame flag
    // still stands. A fourth frame would clear it.
    EXPECT_TRUE(input.GetPointer().pressedThisFrame) << "frame 2's press was seen in frame 2";
    EXPECT_EQ(input.GetPointer().position, Vec2(10, 20));
    EXPECT_EQ(input.ScreenWidth(), 540);
    EXPECT_EQ(input.ScreenHeight(), 960);
}

}  // namespace
}  // namespace scurry
