/*
 * Checks what each kind of tween writes to its target: rotation, jumps, world and local movement,
 * scale, fades and values reached through a getter and setter. The tests set a start state, start
 * a tween, run to a sample time and compare, then mostly run on to the end. Mid-way values are
 * compared with a tolerance, while jump landings must match exactly. The last tests cover
 * arguments that are refused or replaced, and a start without a world.
 */
#include "platform/tween/Tweens.h"

#include "TweenFixture.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace scurry {
namespace {

using TweensTest = TweenFixture;

// Sine and cosine of 45 degrees, the components of a direction half way between two axes.
constexpr float kHalf = 0.70710678f;

// Compares each component by itself, so a failure shows which axis is off.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Orientation is checked through two directions, because forward alone would miss a roll around
// it. Directions also avoid the ambiguity of quaternions, where q and -q are the same rotation.
struct RotateCase {
    const char* name;
    RotateMode mode;
    Vec3 startEuler;
    Vec3 toEuler;
    // Also the fraction of the turn that is done by then, as the tween is linear and lasts 1 s.
    double sampleTime;  // of a 1 s linear tween
    Vec3 forwardAtSample;
    Vec3 upAtSample;
    Vec3 forwardAtEnd;
    Vec3 upAtEnd;
};

TEST_F(TweensTest, RotationModesTurnAsNamed) {
    const Vec3 up{0, 1, 0};
    // Positive yaw turns forward from +z towards +x. Going to 270 the short way is a turn of -90,
    // so half way is -45; with full angles half way is 135. From 350 down to 10 is -340, so half
    // way is yaw 180. In the axis cases the node starts pitched to look straight down with up
    // along +z: a world yaw leaves forward alone and swings up, while a yaw about its own axis
    // leaves up alone and swings forward.
    const RotateCase cases[] = {
        {"shortest turns back by 90",
         RotateMode::Shortest,
         {0, 0, 0},
         {0, 270, 0},
         0.5,
         {-kHalf, 0, kHalf},
         up,
         {-1, 0, 0},
         up},
        {"full angles turn on by 270",
         RotateMode::FullAngles,
         {0, 0, 0},
         {0, 270, 0},
         0.5,
         {kHalf, 0, -kHalf},
         up,
         {-1, 0, 0},
         up},
        {"full angles spin twice",
         RotateMode::FullAngles,
         {0, 0, 0},
         {0, 720, 0},
         0.25,
         {0, 0, -1},
         up,
         {0, 0, 1},
         up},
        {"full angles go from 350 down to 10",
         RotateMode::FullAngles,
         {0, 350, 0},
         {0, 10, 0},
         0.5,
         {0, 0, -1},
         up,
         {0.173648f, 0, 0.984808f},
         up},
        {"world axes",
         RotateMode::WorldAxisAdd,
         {90, 0, 0},
         {0, 90, 0},
         0.5,
         {0, -1, 0},
         {kHalf, 0, kHalf},
         {0, -1, 0},
         {1, 0, 0}},
        {"world axes beyond 360",
         RotateMode::WorldAxisAdd,
         {0, 0, 0},
         {0, 450, 0},
         0.5,
         {-kHalf, 0, -kHalf},
         up,
         {1, 0, 0},
         up},
        {"own axes",
         RotateMode::LocalAxisAdd,
         {90, 0, 0},
         {0, 90, 0},
         0.5,
         {kHalf, -kHalf, 0},
         {0, 0, 1},
         {1, 0, 0},
         {0, 0, 1}},
    };
    for (const RotateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before the tween runs, since the previous case left the node at its own end
        // rotation.
        node.SetRotation(EulerToQuat(c.startEuler));
        Tweens::Rotate(node, c.toEuler, 1.0f, c.mode).SetEase(Ease::Linear);
        Run(c.sampleTime);
        ExpectNear(node.Forward(), c.forwardAtSample);
        ExpectNear(node.Up(), c.upAtSample);
        Run(1.0 - c.sampleTime);
        ExpectNear(node.Forward(), c.forwardAtEnd);
        ExpectNear(node.Up(), c.upAtEnd);
        EXPECT_EQ(Tweens().ActiveCount(), 0u);
    }
}

TEST_F(TweensTest, JumpHopsAndLandsOnItsEndPoint) {
    bool landed = false;
    // Two hops in 1 s take 0.5 s each, so the first peak is at 0.25 s with a quarter of the way
    // covered: x = 1, z = 0.5 and y at the full height of 3.
    Tweens::Jump(node, {4, 0, 2}, 3.0f, 2, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
        landed = true;
    });
    Run(0.25);
    ExpectNear(node.Position(), {1, 3, 0.5f});  // top of the first hop
    Run(0.25);
    ExpectNear(node.Position(), {2, 0, 1});  // touching down between hops
    Run(0.5);
    EXPECT_TRUE(landed);
    // Exact equality: no remainder of the hop's arc may be left in y at the end.
    EXPECT_EQ(node.Position(), Vec3(4, 0, 2));
}

TEST_F(TweensTest, JumpLandsExactlyWhateverTheEase) {
    node.SetPosition({0, 1, 0});
    // The end is 1.5 higher than the start, so the landing has to include the climb as well as the
    // arc, and the bouncing curve must still finish on the exact point.
    Tweens::Jump(node, {-3, 2.5f, 7}, 1.5f, 1, 0.3f).SetEase(Ease::OutBounce);
    Run(1.0);
    EXPECT_EQ(node.Position(), Vec3(-3, 2.5f, 7));
}

TEST_F(TweensTest, NodeTweensWriteWorldOrLocalValuesAsNamed) {
    GameObject& parent = world.ActiveScene().CreateObject("Parent");
    parent.GetNode().SetPosition({10, 0, 0});
    // With the parent at 10 and scaled by 2, world x = 10 + 2 * local x. World 14 is therefore
    // local 2, and local 1 is world 12.
    parent.GetNode().SetLocalScale({2, 2, 2});
    Node& child = world.ActiveScene().CreateObject("Child", &parent.GetNode()).GetNode();

    Tweens::Move(child, {14, 0, 0}, 0.5f);
    // Runs past the 0.5 s duration, so this tween has ended before the next one writes the same
    // position.
    Run(1.0);
    ExpectNear(child.Position(), {14, 0, 0});
    ExpectNear(child.LocalPosition(), {2, 0, 0});

    Tweens::MoveLocal(child, {1, 0, 0}, 0.5f);
    Run(1.0);
    ExpectNear(child.LocalPosition(), {1, 0, 0});
    ExpectNear(child.Position(), {12, 0, 0});

    Tweens::Scale(child, {3, 3, 3}, 0.5f);
    Run(1.0);
    // The tween writes the local scale, so the parent's factor of 2 does not enter into it.
    ExpectNear(child.LocalScale(), {3, 3, 3});
}

TEST_F(TweensTest, MoveYLeavesXAndZToOthers) {
    node.SetPosition({1, 2, 3});
    Tweens::MoveY(node, 5.0f, 1.0f).SetEase(Ease::Linear);
    Run(0.5);
    ExpectNear(node.Position(), {1, 3.5f, 3});
    // Changes x and z in mid-tween but keeps the current y. The tween must write y alone, or the
    // next step would put the old x and z back.
    node.SetPosition({8, node.Position().y, -4});
    Run(0.5);
    ExpectNear(node.Position(), {8, 5, -4});
}

TEST_F(TweensTest, FadeChangesOnlyTheAlpha) {
    Rgba colour{1, 0, 0, 1};
    Tweens::Fade(
        box, [&] { return colour; }, [&](Rgba c) { colour = c; }, 0.0f, 1.0f)
        .SetEase(Ease::Linear);
    Run(0.5);
    EXPECT_NEAR(colour.a, 0.5f, 1e-5f);
    // Red changes while the fade is running. It survives only if each step reads the current
    // colour and replaces just the alpha.
    colour.r = 0.25f;
    Run(0.5);
    EXPECT_EQ(colour, (Rgba{0.25f, 0, 0, 0}));
}

TEST_F(TweensTest, ValueTweensGoThroughTheirGetterAndSetter) {
    float speed = 1.0f;
    Vec2 anchored{0, 0};
    Vec3 offset{1, 1, 1};
    // Runs from 1 to 0; at half time the default curve is at 0.75, which leaves 0.25.
    Tweens::To<float>(
        box, [&] { return speed; }, [&](float v) { speed = v; }, 0.0f, 1.0f);
    Tweens::To<Vec2>(
        box, [&] { return anchored; }, [&](Vec2 v) { anchored = v; }, Vec2(1.5f, 2.25f), 1.0f)
        .SetEase(Ease::Linear);
    Tweens::To<Vec3>(
        box, [&] { return offset; }, [&](Vec3 v) { offset = v; }, Vec3(2, 3, 4), 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Incremental);
    Run(0.5);
    EXPECT_NEAR(speed, 0.25f, 1e-5f);       // the default ease: OutQuad
    EXPECT_NEAR(anchored.x, 0.75f, 1e-5f);  // no snapping to whole units
    EXPECT_NEAR(anchored.y, 1.125f, 1e-5f);
    Run(1.5);
    // One loop adds the difference between end and start, (1, 2, 3). The second loop adds it
    // again, so (1, 1, 1) ends at (3, 5, 7), beyond the given end value.
    ExpectNear(offset, {3, 5, 7});
}

TEST_F(TweensTest, BadArgumentsAreReported) {
    LogCapture log;
    // Calling an empty std::function throws, so the tween has to be refused when it is started and
    // not in a later step.
    std::function<float()> noGetter;
    auto handle = Tweens::To<float>(
        box, noGetter, [](float) {}, 1.0f, 1.0f);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_TRUE(log.Contains("getter"));

    // Unlike the empty getter, a hop count of 0 and an unknown rotation mode are reported but
    // still played: both tweens reach their end values below.
    Tweens::Jump(node, {1, 0, 0}, 1.0f, 0, 0.5f);
    EXPECT_TRUE(log.Contains("at least one hop"));
    Tweens::Rotate(node, {0, 270, 0}, 0.5f, static_cast<RotateMode>(9)).SetEase(Ease::Linear);
    EXPECT_TRUE(log.Contains("rotation mode 9"));
    Run(1.0);
    ExpectNear(node.Position(), {1, 0, 0});
    ExpectNear(node.Forward(), {-1, 0, 0});
}

// Uses no fixture, so there is no world to run the tween. The setters are still chained onto the
// inactive handle and must cope with it, and Kill finds nothing.
TEST(TweensWithoutWorld, StartingATweenIsReportedAndHarmless) {
    LogCapture log;
    Asset record("record");
    float value = 0;
    auto handle = Tweens::To<float>(
                      record, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
                      .SetEase(Ease::Linear)
                      .OnComplete([] {});
    EXPECT_FALSE(handle.IsActive());
    EXPECT_TRUE(log.Contains("no world"));
    EXPECT_EQ(Tweens::Kill("anything", true), 0);
}

}  // namespace
}  // namespace scurry
