/*
 * Runs position tweens on one scene node in simulated time and checks the node's x at chosen
 * moments, when the callbacks fire and when a tween stops being active. Tweens are started and
 * configured by chained calls, and nothing moves until Run steps the frames. The node, its object
 * and the world come from the fixture, while counters and flags captured by reference show what
 * the callbacks did. Later tests change the time scale, destroy the target in mid-tween or pass
 * invalid settings.
 */
#include "platform/tween/Tween.h"

#include "TweenFixture.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace scurry {
namespace {

using TweenTest = TweenFixture;

struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    Ease ease;
    // Times must ascend, because the test loop only runs the difference from the previous sample.
    std::vector<std::pair<double, float>> samples;  // seconds since start, expected x
    // Has to lie at least one frame after the last sample, since the loop stops a frame short of
    // it.
    double end;                                     // seconds until completion
    float finalX;
};

// A move from x = 0 to x = 10 over 1 s.
TEST_F(TweenTest, LoopsRepeatAsTheirKindSays) {
    // At 1.25 s a yoyo is a quarter into its way back, so linear x is 10 - 2.5 = 7.5. With InQuad
    // the curve itself is run in reverse: it is read at 0.75, giving 0.5625 * 10 = 5.625, not 10 -
    // 0.625. An incremental tween adds 10 for each finished loop, so 1.5 s gives 10 + 5 = 15.
    const LoopCase cases[] = {
        {"once", LoopType::Restart, 1, Ease::Linear, {{0.25, 2.5f}, {0.75, 7.5f}}, 1.0, 10.0f},
        {"zero loops play once", LoopType::Yoyo, 0, Ease::Linear, {{0.5, 5.0f}}, 1.0, 10.0f},
        {"restart", LoopType::Restart, 2, Ease::Linear, {{0.25, 2.5f}, {1.25, 2.5f}}, 2.0, 10.0f},
        {"yoyo odd",
         LoopType::Yoyo,
         3,
         Ease::Linear,
         {{0.5, 5.0f}, {1.25, 7.5f}, {2.25, 2.5f}},
         3.0,
         10.0f},
        {"yoyo even ends at the start", LoopType::Yoyo, 2, Ease::Linear, {{1.75, 2.5f}}, 2.0, 0.0f},
        {"yoyo plays the curve backwards",
         LoopType::Yoyo,
         2,
         Ease::InQuad,
         {{0.25, 0.625f}, {1.25, 5.625f}},
         2.0,
         0.0f},
        {"incremental",
         LoopType::Incremental,
         3,
         Ease::Linear,
         {{0.5, 5.0f}, {1.5, 15.0f}, {2.25, 22.5f}},
         3.0,
         30.0f},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case leaves the node at its final x, and a tween starts from where the node
        // is.
        node.SetPosition({0, 0, 0});
        int completions = 0;
        Tweens::Move(node, {10, 0, 0}, 1.0f)
            .SetEase(c.ease)
            .SetLoops(c.loops, c.type)
            .OnComplete([&] { ++completions; });
        double now = 0;
        for (auto [time, x] : c.samples) {
            Run(time - now);
            now = time;
            EXPECT_NEAR(X(), x, 1e-4f) << "at " << time;
        }
        // Stopping one frame early shows that completion does not come too soon; the single frame
        // after it must bring it.
        Run(c.end - kFrame - now);
        EXPECT_EQ(completions, 0);
        Run(kFrame);
        EXPECT_EQ(completions, 1);
        EXPECT_FLOAT_EQ(X(), c.finalX);
        // A further second would expose a second completion call or a finished tween that is still
        // held.
        Run(1.0);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(Tweens().ActiveCount(), 0u);
    }
}

TEST_F(TweenTest, EndlessYoyoNeverCompletes) {
    bool completed = false;
    // A negative loop count runs without end. After 40.25 s an even number of loops is done, so
    // the yoyo is a quarter into a forward one at 2.5; half a second later it is at 7.5.
    auto handle = Tweens::Move(node, {10, 0, 0}, 1.0f)
                      .SetEase(Ease::Linear)
                      .SetLoops(-3, LoopType::Yoyo)
                      .OnComplete([&] { completed = true; });
    Run(40.25);
    EXPECT_NEAR(X(), 2.5f, 1e-3f);
    Run(0.5);
    EXPECT_NEAR(X(), 7.5f, 1e-3f);
    EXPECT_TRUE(handle.IsActive());
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    auto handle = Tweens::Move(node, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Run(0.25);
    // Moved during the delay, so the tween must start from 4. Half way it is then at 4 + 6 * 0.5 =
    // 7; a start read at the call would give 5.
    node.SetPosition({4, 0, 0});
    Run(0.25);
    EXPECT_FLOAT_EQ(X(), 4.0f);
    EXPECT_TRUE(handle.IsActive());
    Run(0.5);
    EXPECT_NEAR(X(), 7.0f, 1e-4f);
    Run(0.5);
    EXPECT_FLOAT_EQ(X(), 10.0f);
}

TEST_F(TweenTest, UpdateCallbackSeesEveryWrittenValue) {
    std::vector<float> seen;
    // Four frames of a linear tween give exact quarters, so the floats can be compared for
    // equality. The callback reads the node itself, which proves that the value is written before
    // the call.
    Tweens::Move(node, {1, 0, 0}, 4 * kFrame).SetEase(Ease::Linear).OnUpdate([&] {
        seen.push_back(X());
    });
    Run(1.0);
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
}

TEST_F(TweenTest, TimeScaleZeroStopsScaledTweensButNotIndependentOnes) {
    GameObject& other = world.ActiveScene().CreateObject("Other");
    Time::SetTimeScale(0.0f);
    Tweens::Move(node, {10, 0, 0}, 1.0f);
    bool independentDone = false;
    // Runs on unscaled time, so it finishes within the two seconds while the other tween never
    // leaves 0.
    Tweens::Move(other.GetNode(), {10, 0, 0}, 1.0f).SetIgnoreTimeScale().OnComplete([&] {
        independentDone = true;
    });
    Run(2.0);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    EXPECT_TRUE(independentDone);
    EXPECT_FLOAT_EQ(other.GetNode().Position().x, 10.0f);
}

TEST_F(TweenTest, TimeScaleSlowsScaledTweens) {
    Time::SetTimeScale(0.5f);
    Tweens::Move(node, {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    // One second at half scale is half a second of tween time, so x reaches 5.
    Run(1.0);
    EXPECT_NEAR(X(), 5.0f, 1e-4f);
}

TEST_F(TweenTest, TweenOnADestroyedObjectEndsQuietly) {
    int updates = 0;
    bool completed = false;
    Tweens::Move(node, {10, 0, 0}, 1.0f)
        .SetId("doomed")
        .OnUpdate([&] { ++updates; })
        .OnComplete([&] { completed = true; });
    Run(0.25);
    Destroy(box);
    Run(kFrame);  // freed at the end of this frame
    // The object still exists during the frame in which it is destroyed, so an update may yet
    // arrive there. Counting starts after that frame.
    const int updatesBeforeFree = updates;
    Run(2.0);
    EXPECT_EQ(updates, updatesBeforeFree);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(Tweens::IsTweening("doomed"));
    // Nothing carries the id any more, so Kill returns 0 and must not call the completion callback
    // either.
    EXPECT_EQ(Tweens::Kill("doomed", true), 0);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, ZeroDurationCompletesInTheFirstStep) {
    bool completed = false;
    Tweens::Move(node, {3, 0, 0}, 0.0f).OnComplete([&] { completed = true; });
    // Completion waits for the first step, which leaves time to attach the callback after Move
    // returns.
    EXPECT_FALSE(completed);
    Run(kFrame);
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(X(), 3.0f);
}

TEST_F(TweenTest, BadSettingsAreReportedAndReplaced) {
    LogCapture log;
    bool completed = false;
    Tweens::Move(node, {10, 0, 0}, -1.0f)
        .SetEase(static_cast<Ease>(99))
        .SetLoops(1, static_cast<LoopType>(7))
        .SetDelay(-2.0f)
        .OnComplete([&] { completed = true; });
    EXPECT_TRUE(log.Contains("duration"));
    EXPECT_TRUE(log.Contains("ease 99"));
    EXPECT_TRUE(log.Contains("loop kind 7"));
    // One frame is enough only if the negative duration and the negative delay both count as zero.
    Run(kFrame);
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(X(), 10.0f);
}

TEST_F(TweenTest, AnUnknownEaseFallsBackToTheDefaultCurve) {
    LogCapture log;
    Tweens::Move(node, {1, 0, 0}, 1.0f).SetEase(static_cast<Ease>(-4));
    Run(0.5);
    // OutQuad gives 1 - 0.5 * 0.5 = 0.75 here, where a linear fallback would give 0.5.
    EXPECT_NEAR(X(), 0.75f, 1e-4f);  // OutQuad at half time
}

}  // namespace
}  // namespace scurry
