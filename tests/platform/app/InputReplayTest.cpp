/*
 * Feeds recorded pointer events through an InputReplay into a real input system and checks in
 * which frame each effect shows. Play drives the frames by hand, without the headless driver: it
 * opens a frame on the feed, lets the replay apply what is due, updates the input and notes the
 * pointer. The tests then index the notes by position, which equals the frame number only when
 * play starts at frame 0.
 */
#include "platform/app/InputReplay.h"

#include "platform/app/InputFeed.h"
#include "platform/core/World.h"
#include "platform/input/InputService.h"
#include "platform/input/InputSystem.h"

#include <gtest/gtest.h>

namespace scurry {
namespace {

// A copy of the pointer's state in one frame. Play needs copies because GetPointer returns a
// reference to state that the next Update changes.
struct Played {
    bool pressed;
    bool pressedThisFrame;
    bool releasedThisFrame;
    Vec2 position;
};

// Plays `replay` for `frames` frames and says what the pointer was in each.
std::vector<Played> Play(InputReplay& replay, int frames, int firstFrame = 0) {
    World world;
    InputSystem& input = world.Service<InputService>().System();
    InputFeed feed(world);
    std::vector<Played> played;
    for (int frame = firstFrame; frame < firstFrame + frames; ++frame) {
        // The order matters: the replay picks its events by the frame set here, and Update turns
        // what was fed into this frame's flags. Updating before the replay would show an event one
        // frame late.
        feed.BeginFrame(frame);
        replay.BeforeFrame(1.0 / 60, feed);
        input.Update(frame / 60.0);
        const Pointer& p = input.GetPointer();
        played.push_back({p.pressed, p.pressedThisFrame, p.releasedThisFrame, p.position});
    }
    return played;
}

TEST(InputReplayTest, EachEventReachesTheInputSystemAtItsFrame) {
    InputReplay replay({{1, PointerAction::Down, {100, 50}},
                        {3, PointerAction::Move, {120, 55}},
                        {3, PointerAction::Move, {130, 60}},
                        {4, PointerAction::Up, {}}});
    const std::vector<Played> played = Play(replay, 6);
    EXPECT_FALSE(played[0].pressed);
    EXPECT_TRUE(played[1].pressedThisFrame);
    EXPECT_EQ(played[1].position, Vec2(100, 50));
    EXPECT_TRUE(played[2].pressed);
    EXPECT_FALSE(played[2].pressedThisFrame);
    EXPECT_EQ(played[3].position, Vec2(130, 60)) << "both moves of frame 3 land in frame 3";
    EXPECT_TRUE(played[4].releasedThisFrame);
    EXPECT_FALSE(played[5].pressed);
}

TEST(InputReplayTest, APressAndReleaseInOneFrameAreBothSeen) {
    InputReplay replay({{2, PointerAction::Down, {5, 5}}, {2, PointerAction::Up, {}}});
    const std::vector<Played> played = Play(replay, 3);
    EXPECT_TRUE(played[2].pressedThisFrame);
    EXPECT_TRUE(played[2].releasedThisFrame);
    EXPECT_FALSE(played[2].pressed);
}

TEST(InputReplayTest, EventsOfFramesAlreadyPastAreFedAtOnce) {
    InputReplay replay({{1, PointerAction::Down, {5, 5}}, {7, PointerAction::Move, {9, 9}}});
    // Plays frames 5 and 6 only. The press of frame 1 is overdue and lands in the first of them,
    // while the move of frame 7 is not due in either.
    const std::vector<Played> played = Play(replay, 2, 5);
    EXPECT_TRUE(played[0].pressedThisFrame);
    EXPECT_EQ(played[0].position, Vec2(5, 5)) << "frame 7's move waits for frame 7";
    EXPECT_EQ(replay.LastFrame(), 7);
}

TEST(InputReplayTest, AnEmptyRecordingFeedsNothing) {
    InputReplay replay({});
    // With no event there is no last frame, and -1 lies before frame 0, the first a recording can
    // name.
    EXPECT_EQ(replay.LastFrame(), -1);
    for (const Played& played : Play(replay, 3))
        EXPECT_FALSE(played.pressed || played.pressedThisFrame);
}

}  // namespace
}  // namespace scurry
