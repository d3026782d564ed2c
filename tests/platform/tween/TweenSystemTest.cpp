/*
 * Tests how tweens end: by a kill with or without completion, from inside callbacks, through a
 * handle, or with their scene. Each test starts tweens through the static Tweens functions,
 * usually advances the fixture's world in frames of 1/64 s, and then compares positions, callback
 * counts and the active state. Passing true to a kill asks for completion, which sets the final
 * value before the callback runs, all before the call returns.
 */
#include "platform/tween/TweenSystem.h"

#include "TweenFixture.h"
#include "platform/tween/Tweens.h"

#include <gtest/gtest.h>

namespace scurry {
namespace {

using TweenSystemTest = TweenFixture;

// One way of looping a tween. startX is where the node stands before it, and finalX is where the
// completing kill has to leave it.
struct KillCase {
    const char* name;
    LoopType type;
    int loops;
    float delay;
    float startX;
    float finalX;
};

// A move to x = 10 over 1 s, killed a quarter of a second in.
TEST_F(TweenSystemTest, CompletingKillJumpsToTheFinalValueAndCallsBackInsideTheCall) {
    // A yoyo of two loops ends back at 0, and three increments of 10 end at 30. In the delayed
    // case the move goes from 4 to 10, so each loop adds 6 and the end is 4 + 2 × 6 = 16.
    const KillCase cases[] = {
        {"once", LoopType::Restart, 1, 0.0f, 0.0f, 10.0f},
        {"yoyo there and back", LoopType::Yoyo, 2, 0.0f, 0.0f, 0.0f},
        {"incremental", LoopType::Incremental, 3, 0.0f, 0.0f, 30.0f},
        // The start is read at the kill, so the increments count from it.
        {"incremental still in its delay", LoopType::Incremental, 2, 5.0f, 4.0f, 16.0f},
    };
    for (const KillCase& c : cases) {
        SCOPED_TRACE(c.name);
        node.SetPosition({c.startX, 0, 0});
        int completions = 0;
        // No case ends at -1, so a callback that never ran cannot pass.
        float xInCallback = -1;
        Tweens::Move(node, {10, 0, 0}, 1.0f)
            .SetId("pulse")
            .SetLoops(c.loops, c.type)
            .SetDelay(c.delay)
            .OnComplete([&] {
                ++completions;
                xInCallback = X();
            });
        Run(0.25);
        EXPECT_EQ(Tweens::Kill("pulse", true), 1);
        // No frame has run since the kill, so the callback must have been called inside it.
        EXPECT_EQ(completions, 1);
        EXPECT_FLOAT_EQ(xInCallback, c.finalX);
        EXPECT_FALSE(Tweens::IsTweening("pulse"));
        // More frames show that the killed tween neither completes again nor moves the node.
        Run(2.0);
        EXPECT_EQ(completions, 1);
        EXPECT_FLOAT_EQ(X(), c.finalX);
    }
}

TEST_F(TweenSystemTest, CompletingKillDropsAnEndlessTweenWithoutItsCallback) {
    bool completed = false;
    Tweens::Move(node, {10, 0, 0}, 1.0f)
        .SetEase(Ease::Linear)
        .SetId("forever")
        .SetLoops(-1, LoopType::Yoyo)
        .OnComplete([&] { completed = true; });
    Run(0.25);
    // An endless tween has no final value to jump to, so it is simply removed, yet it still counts
    // in the result.
    EXPECT_EQ(Tweens::Kill("forever", true), 1);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(Tweens::IsTweening("forever"));
    // Linear ease makes this easy to work out: a quarter of the way to 10.
    EXPECT_NEAR(X(), 2.5f, 1e-4f);  // left where it was
    Run(1.0);
    EXPECT_NEAR(X(), 2.5f, 1e-4f);
}

TEST_F(TweenSystemTest, PlainKillLeavesTheValueAndSkipsTheCallback) {
    bool completed = false;
    Tweens::Move(node, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetId("a").OnComplete([&] {
        completed = true;
    });
    Run(0.5);
    // Without the second argument the kill does not complete the tween, so x stays at the 5
    // reached halfway.
    EXPECT_EQ(Tweens::Kill("a"), 1);
    Run(1.0);
    EXPECT_FALSE(completed);
    EXPECT_NEAR(X(), 5.0f, 1e-4f);
}

TEST_F(TweenSystemTest, KillMatchesEveryTweenWithTheIdAndNoOther) {
    GameObject& other = world.ActiveScene().CreateObject("Other");
    Tweens::Move(node, {10, 0, 0}, 1.0f).SetId("show");
    Tweens::Scale(node, {2, 2, 2}, 1.0f).SetId("show");
    Tweens::Move(other.GetNode(), {10, 0, 0}, 1.0f).SetId("hide");
    Tweens::Move(other.GetNode(), {10, 0, 0}, 1.0f);
    EXPECT_EQ(Tweens::Kill("show", true), 2);
    // An empty id matches nothing, not even the tween above that was given no id.
    EXPECT_EQ(Tweens::Kill("", true), 0);
    EXPECT_TRUE(Tweens::IsTweening("hide"));
    // Tweens() with parentheses is the fixture's accessor for the system, while Tweens:: names the
    // class. The two left are "hide" and the tween without an id.
    EXPECT_EQ(Tweens().ActiveCount(), 2u);
    EXPECT_FLOAT_EQ(node.LocalScale().x, 2.0f);
}

TEST_F(TweenSystemTest, KillTargetEndsOnlyThatTargetsTweens) {
    GameObject& other = world.ActiveScene().CreateObject("Other");
    Tweens::Move(node, {10, 0, 0}, 1.0f);
    Tweens::Scale(node, {2, 2, 2}, 1.0f);
    auto survivor = Tweens::Move(other.GetNode(), {10, 0, 0}, 1.0f);
    EXPECT_EQ(Tweens::KillTarget(node), 2);
    EXPECT_TRUE(survivor.IsActive());
    Run(0.5);
    // The kill came before any frame ran, so the node never left 0.
    EXPECT_FLOAT_EQ(X(), 0.0f);
}

TEST_F(TweenSystemTest, CallbacksMayKillAndStartTweensDuringAKill) {
    GameObject& other = world.ActiveScene().CreateObject("Other");
    bool otherCompleted = false;
    Tweens::Move(other.GetNode(), {5, 0, 0}, 1.0f).SetId("other").OnComplete([&] {
        otherCompleted = true;
    });
    // Declared outside the callback, which fills it by reference, so the new tween can be checked
    // after the kill.
    TweenHandle relaunched;
    Tweens::Move(node, {10, 0, 0}, 1.0f).SetId("show").OnComplete([&] {
        Tweens::Kill("other", true);
        // The same id again, as a chained animation does: this one must survive the kill.
        relaunched = Tweens::Move(node, {0, 0, 0}, 1.0f).SetId("show");
    });
    // Counts only the tween that matched at the start: neither the nested kill of "other" nor the
    // relaunched "show" adds to it.
    EXPECT_EQ(Tweens::Kill("show", true), 1);
    EXPECT_TRUE(otherCompleted);
    EXPECT_FLOAT_EQ(other.GetNode().Position().x, 5.0f);
    EXPECT_TRUE(relaunched.IsActive());
    // The relaunched tween has had no frame yet, so x is still the final value of the first one.
    EXPECT_FLOAT_EQ(X(), 10.0f);
    Run(1.0);
    EXPECT_FLOAT_EQ(X(), 0.0f);
}

TEST_F(TweenSystemTest, CallbacksMayKillAndStartTweensDuringTheStep) {
    GameObject& other = world.ActiveScene().CreateObject("Other");
    Node& otherNode = other.GetNode();
    int killedCompletions = 0;
    TweenHandle started;
    // The first tween ends in the first step and kills the second before the step reaches it.
    Tweens::Move(node, {1, 0, 0}, 0.0f).OnComplete([&] {
        Tweens::Kill("later", true);
        // Lasts exactly one frame, so the second Run below has to finish it.
        started = Tweens::Move(node, {2, 0, 0}, kFrame).SetId("self");
    });
    Tweens::Move(otherNode, {7, 0, 0}, 1.0f).SetId("later").OnComplete([&] {
        ++killedCompletions;
    });
    Run(kFrame);
    // One completion, from the kill: the step must not run the already killed tween again when it
    // gets to it.
    EXPECT_EQ(killedCompletions, 1);
    EXPECT_FLOAT_EQ(otherNode.Position().x, 7.0f);
    EXPECT_FLOAT_EQ(X(), 1.0f);  // the tween started in the step has not moved yet
    EXPECT_TRUE(started.IsActive());
    Run(kFrame);
    EXPECT_FLOAT_EQ(X(), 2.0f);
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(TweenSystemTest, KillingItselfFromItsOwnCallbacksCompletesOnce) {
    int completions = 0;
    Tweens::Move(node, {10, 0, 0}, 1.0f)
        .SetId("self")
        .OnUpdate([] { Tweens::Kill("self", true); })
        .OnComplete([&] {
            ++completions;
            Tweens::Kill("self", true);
        });
    // Half the duration, so reaching 10 can only come from the kill in the first update. The kill
    // inside OnComplete then has to find nothing left to complete, or the callback would be
    // entered again.
    Run(0.5);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(X(), 10.0f);
}

TEST_F(TweenSystemTest, HandleKillsItsOwnTween) {
    bool completed = false;
    auto handle = Tweens::Move(node, {10, 0, 0}, 1.0f).OnComplete([&] { completed = true; });
    // Works without an id, as the handle refers to its one tween.
    handle.Kill(true);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_FLOAT_EQ(X(), 10.0f);
}

TEST_F(TweenSystemTest, TweensEndWithTheirSceneEvenWhenTheirTargetLivesOn) {
    world.SetBuildList({{"Next", nullptr}});
    Asset tuning("tuning");  // outlives every scene
    float value = 0;
    bool completed = false;
    // Started while the first scene is active. The target is an asset, so the end of the target
    // cannot be what stops this tween.
    auto handle = Tweens::To<float>(
                      tuning, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
                      .OnComplete([&] { completed = true; });
    world.LoadScene(0);
    // Checked straight after the load, with no frame in between. The callback stays silent and
    // value stays 0, so leaving the scene acts as a plain kill, not a completing one.
    EXPECT_FALSE(handle.IsActive());
    Run(2.0);
    EXPECT_FALSE(completed);
    EXPECT_FLOAT_EQ(value, 0.0f);
}

}  // namespace
}  // namespace scurry
