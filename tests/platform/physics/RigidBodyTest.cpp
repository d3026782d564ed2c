/*
 * Checks how rigid bodies move by running a real world and comparing speeds and heights with
 * numbers worked out by hand. A test makes a body through the fixture's helpers, changes it
 * through RigidBody or through its node, lets time pass and reads the result back from either
 * side. Time passes by physics steps in RunSteps and by 1/60 s frames in RunSeconds. The expected
 * values assume a step of 0.02 s, gravity of 9.81 and the helper ball's radius of 0.5 and mass of
 * 1, so changing one of these defaults breaks tests here. Googletest builds the fixture anew for
 * each test, so no body or fall limit carries over.
 */
#include "PhysicsTest.h"

#include "platform/physics/RigidBody.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace scurry::test {
namespace {

// The parameterised fixtures below derive from this and add WithParamInterface. TestWithParam
// would bring in a second testing::Test base beside the one from PhysicsTest.
class RigidBodyTest : public PhysicsTest {};

TEST_F(RigidBodyTest, FallsUnderGravity) {
    RigidBody& body = *Ball({0, 10, 0}).GetComponent<RigidBody>();
    // Counts physics steps, not frames: 1/60 s frames and 0.02 s steps do not line up, and the
    // sums below need exactly 50 steps.
    RunSteps(50);
    // One second of semi-implicit Euler at 50 steps: v = g t, y = y0 − g Σ k dt².
    EXPECT_NEAR(body.Velocity().y, -9.81f, 1e-3f);
    // The step numbers 1 to 50 add up to 1275, so the drop is 9.81 × 0.0004 × 1275 = 5.003 m. The
    // continuous formula gives 4.905 m, which the tolerance would reject.
    EXPECT_NEAR(body.Position().y, 10 - 9.81f * 0.02f * 0.02f * (50 * 51 / 2), 1e-3f);
    EXPECT_NEAR(body.Position().x, 0, 1e-6f);
}

TEST_F(RigidBodyTest, SwitchingToKinematicStopsTheFall) {
    RigidBody& body = *Ball({0, 10, 0}).GetComponent<RigidBody>();
    RunSeconds(0.5);
    // The ball must really be falling, by now about 1.2 m down, or the standstill checked below
    // would prove nothing.
    ASSERT_LT(body.Position().y, 9);
    body.SetIsKinematic(true);
    // Read after the switch, so the exact comparison below covers the kinematic time alone.
    const Vec3 held = body.Position();
    RunSeconds(1);
    EXPECT_EQ(body.Position(), held);
    EXPECT_EQ(body.Velocity(), Vec3(0));
    body.SetIsKinematic(false);
    RunSeconds(0.2);
    // Ten steps from rest drop the ball about 0.22 m, so 0.1 leaves room for a step more or less.
    EXPECT_LT(body.Position().y, held.y - 0.1f);
}

TEST_F(RigidBodyTest, DisabledGravityLeavesTheBodyAfloat) {
    RigidBody& body = *Ball({0, 10, 0}).GetComponent<RigidBody>();
    body.SetUseGravity(false);
    RunSeconds(1);
    EXPECT_FLOAT_EQ(body.Position().y, 10);
    body.SetUseGravity(true);
    RunSeconds(0.2);
    EXPECT_LT(body.Position().y, 10);
}

struct ForceCase {
    ForceMode mode;
    float expectedSpeed;  // after one 0.02 s step of a 2 kg body pushed with 10
};

class ForceModeTest : public RigidBodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ChangesVelocityByMode) {
    RigidBody& body = *Ball({0, 0, 0}).GetComponent<RigidBody>();
    body.SetUseGravity(false);
    // A mass other than 1 tells the modes apart that divide by mass from those that do not.
    body.SetMass(2);
    body.AddForce({10, 0, 0}, GetParam().mode);
    RunSteps(1);
    EXPECT_NEAR(body.Velocity().x, GetParam().expectedSpeed, 1e-5f);
    RunSteps(1);  // forces last one step; impulses and velocity changes happen once
    EXPECT_NEAR(body.Velocity().x, GetParam().expectedSpeed, 1e-5f);
}

// With mass 2 and a push of 10, Force gives 10 / 2 × 0.02 = 0.1, Acceleration leaves out the mass
// and gives 0.2, Impulse leaves out the time and gives 5, and VelocityChange leaves out both and
// gives 10.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Force, 10.0f / 2 * 0.02f},
                                           ForceCase{ForceMode::Acceleration, 10 * 0.02f},
                                           ForceCase{ForceMode::Impulse, 10.0f / 2},
                                           ForceCase{ForceMode::VelocityChange, 10}));

TEST_F(RigidBodyTest, KinematicBodiesIgnoreForces) {
    RigidBody& body = *Ball({0, 0, 0}).GetComponent<RigidBody>();
    body.SetIsKinematic(true);
    body.AddForce({10, 0, 0}, ForceMode::VelocityChange);
    // The body is 1 from the centre of a blast of radius 5, so a dynamic one would get four fifths
    // of the force. The zero result thus comes from being kinematic, not from being out of range.
    body.AddExplosionForce(100, {-1, 0, 0}, 5, 0, ForceMode::Impulse);
    RunSteps(5);
    EXPECT_EQ(body.Position(), Vec3(0));
}

struct ExplosionCase {
    float distance;      // from the centre, in radii
    float expectedPush;  // share of the full force
};

class ExplosionTest : public RigidBodyTest, public ::testing::WithParamInterface<ExplosionCase> {};

TEST_P(ExplosionTest, PushFallsLinearlyToNothingAtTheRadius) {
    const float radius = 8;
    // On the x axis the whole push lands in x. At 0.25 radii the body is 2 m out and gets 10 ×
    // 0.75 = 7.5.
    RigidBody& body = *Ball({GetParam().distance * radius, 0, 0}).GetComponent<RigidBody>();
    body.SetUseGravity(false);
    body.AddExplosionForce(10, {0, 0, 0}, radius, 0, ForceMode::VelocityChange);
    // Read without running a step: a velocity change shows at once.
    EXPECT_NEAR(body.Velocity().x, 10 * GetParam().expectedPush, 1e-4f);
    EXPECT_NEAR(body.Velocity().y, 0, 1e-6f);
}

// The last two cases guard the edge: at the radius the push is nothing, and at 1.5 radii it stays
// nothing where the bare line would give −0.5 and pull the body inwards.
INSTANTIATE_TEST_SUITE_P(Distances, ExplosionTest,
                         ::testing::Values(ExplosionCase{0.25f, 0.75f}, ExplosionCase{0.5f, 0.5f},
                                           ExplosionCase{0.9f, 0.1f}, ExplosionCase{1.0f, 0},
                                           ExplosionCase{1.5f, 0}));

TEST_F(RigidBodyTest, ExplosionAtTheCentreGivesFullForceAwayFromTheLoweredCentre) {
    RigidBody& atCentre = *Ball({0, 0, 0}, "AtCentre").GetComponent<RigidBody>();
    RigidBody& beside = *Ball({0, 0, 30}, "Beside").GetComponent<RigidBody>();
    for (RigidBody* body : {&atCentre, &beside})
        body->SetUseGravity(false);
    atCentre.AddExplosionForce(10, {0, 0, 0}, 8, 1, ForceMode::VelocityChange);
    // Lowering the centre by 1 sets the direction but not the strength. Measured from the lowered
    // centre, the share would be 7/8 and the speed 8.75.
    EXPECT_NEAR(atCentre.Velocity().y, 10, 1e-4f);
    // The centre lowered by 3 sits 3 below and 4 beside the body: the push leans 3:4 upwards.
    beside.AddExplosionForce(10, {0, 3, 26}, 0, 6, ForceMode::Impulse);
    // A radius of 0 means no falloff, so the full 10 acts from 5 away: 10 × 4/5 in z and 10 × 3/5
    // in y. With mass 1 the impulse equals the change of speed.
    EXPECT_NEAR(beside.Velocity().z, 8, 1e-4f);
    EXPECT_NEAR(beside.Velocity().y, 6, 1e-4f);
}

TEST_F(RigidBodyTest, DragDividesVelocityEachStep) {
    RigidBody& body = *Ball({0, 0, 0}).GetComponent<RigidBody>();
    body.SetUseGravity(false);
    body.SetDrag(5);
    body.SetVelocity({10, 0, 0});
    RunSteps(3);
    // Each step divides by 1 + 5 × 0.02 = 1.1, so three leave 10 / 1.331 = 7.513. Multiplying by
    // 0.9 instead would leave 7.29.
    EXPECT_NEAR(body.Velocity().x, 10 / std::pow(1 + 5 * 0.02f, 3.0f), 1e-4f);
}

TEST_F(RigidBodyTest, AFreeBodyKeepsItsSpinWithoutGyroscopicTorque) {
    // A brick turning about an axis that is none of its own: a gyroscopic torque would swing the
    // spin round; as in the engines our designers know, there is none.
    GameObject& brick = scene.CreateObject("Brick");
    // Three different sides give three different moments of inertia. A ball or cube would keep its
    // spin even with a gyroscopic torque and show nothing.
    brick.AddComponent<BoxCollider>().SetSize({1, 2, 4});
    RigidBody& body = brick.AddComponent<RigidBody>();
    body.SetUseGravity(false);
    // Drag would slow the spin and hide what is measured here.
    body.SetAngularDrag(0);
    body.SetAngularVelocity({1, 1, 1});
    RunSeconds(1);
    const Vec3 spin = body.AngularVelocity();
    EXPECT_NEAR(spin.x, 1, 1e-4f);
    EXPECT_NEAR(spin.y, 1, 1e-4f);
    EXPECT_NEAR(spin.z, 1, 1e-4f);
}

struct FreezeCase {
    RigidBodyConstraints constraints;
    Vec3 velocity;
    Vec3 spin;
    Vec3 expectedVelocity;  // after half a second
    bool rotationHeld;
};

class ConstraintTest : public RigidBodyTest, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(ConstraintTest, FrozenAxesHoldStill) {
    const FreezeCase& c = GetParam();
    RigidBody& body = *Ball({0, 10, 0}).GetComponent<RigidBody>();
    // Constraints come before the velocities here, so a velocity set later on a frozen axis must
    // be dropped too. FreezingAMovingBodyStopsItOnTheFrozenAxes covers the other order.
    body.SetConstraints(c.constraints);
    body.SetVelocity(c.velocity);
    body.SetAngularVelocity(c.spin);
    RunSteps(25);
    EXPECT_NEAR(body.Velocity().x, c.expectedVelocity.x, 1e-3f);
    EXPECT_NEAR(body.Velocity().y, c.expectedVelocity.y, 1e-3f);
    EXPECT_NEAR(body.Velocity().z, c.expectedVelocity.z, 1e-3f);
    // Compared exactly with the starting rotation: a held body may not turn at all, and the
    // unconstrained case must have turned.
    EXPECT_EQ(body.Rotation() == Quat(1, 0, 0, 0), c.rotationHeld);
}

// The third and fourth cases differ in freezeRotationY alone, which shows that the freeze is what
// holds the rotation. Where y is free, 25 steps of gravity give −4.905.
INSTANTIATE_TEST_SUITE_P(
    Axes, ConstraintTest,
    ::testing::Values(FreezeCase{{.freezePositionX = true, .freezePositionZ = true},
                                 {3, 0, 3},
                                 {},
                                 {0, -9.81f * 0.5f, 0},
                                 true},
                      FreezeCase{{.freezePositionY = true}, {3, 0, 0}, {}, {3, 0, 0}, true},
                      FreezeCase{
                          {.freezeRotationY = true}, {}, {0, 5, 0}, {0, -9.81f * 0.5f, 0}, true},
                      FreezeCase{{}, {}, {0, 5, 0}, {0, -9.81f * 0.5f, 0}, false},
                      FreezeCase{{.freezePositionX = true,
                                  .freezePositionY = true,
                                  .freezePositionZ = true,
                                  .freezeRotationX = true,
                                  .freezeRotationY = true,
                                  .freezeRotationZ = true},
                                 {3, 0, 3},
                                 {0, 5, 0},
                                 {0, 0, 0},
                                 true}));

TEST_F(RigidBodyTest, FreezingAMovingBodyStopsItOnTheFrozenAxes) {
    GameObject& ball = Drifter({0, 0, 0}, {3, 2, 1}, "Ball");
    RigidBody& body = *ball.GetComponent<RigidBody>();
    body.SetAngularVelocity({0, 4, 0});
    RunSteps(5);
    body.SetConstraints(
        {.freezePositionX = true, .freezePositionY = true, .freezeRotationY = true});
    // Taken after the freeze, so the five steps of free motion before it do not count.
    const Vec3 held = ball.GetNode().Position();
    const Quat turned = ball.GetNode().Rotation();
    RunSteps(10);
    EXPECT_EQ(body.Velocity(), Vec3(0, 0, 1));
    EXPECT_EQ(body.AngularVelocity(), Vec3(0));
    EXPECT_FLOAT_EQ(ball.GetNode().Position().x, held.x);
    EXPECT_FLOAT_EQ(ball.GetNode().Position().y, held.y);
    // The free axis goes on at 1 m/s: ten steps of 0.02 s make 0.2 m.
    EXPECT_NEAR(ball.GetNode().Position().z, held.z + 10 * 0.02f, 1e-5f);
    EXPECT_LT(glm::length(ball.GetNode().Rotation() - turned), 1e-6f);
}

TEST_F(RigidBodyTest, RemovingAllConstraintsFreesTheBody) {
    RigidBody& body = *Ball({0, 10, 0}).GetComponent<RigidBody>();
    body.SetConstraints({.freezePositionY = true});
    RunSteps(10);
    EXPECT_FLOAT_EQ(body.Position().y, 10);
    body.RemoveAllConstraints();
    RunSteps(10);
    EXPECT_LT(body.Position().y, 10);
}

constexpr RigidBodyConstraints kFrozen{.freezePositionX = true,
                                       .freezePositionY = true,
                                       .freezePositionZ = true,
                                       .freezeRotationX = true,
                                       .freezeRotationY = true,
                                       .freezeRotationZ = true};

TEST_F(RigidBodyTest, FreeingABodyFrozenOnEveryAxisLetsItFall) {
    RigidBody& body = *Ball({0, 10, 0}).GetComponent<RigidBody>();
    body.SetConstraints(kFrozen);
    RunSteps(10);
    EXPECT_FLOAT_EQ(body.Position().y, 10);
    body.RemoveAllConstraints();
    RunSteps(10);
    // Ten steps from rest give −1.962. Gravity gathered during the frozen steps would show as up
    // to twice that.
    EXPECT_NEAR(body.Velocity().y, -9.81f * 0.2f, 1e-3f);
}

class MovedAwayTest : public RigidBodyTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MovedAwayTest, WhatRestsOnAFrozenBodySleepsUntilTheBodyIsMovedAway) {
    const bool byItsNode = GetParam();
    // A platform held on every axis and placed by its node, as a vehicle is.
    Ground();
    GameObject& platform = scene.CreateObject("Platform");
    platform.GetNode().SetPosition({0, 2, 0});
    // The top face is at 2 + 0.1 = 2.1, so the ball comes to rest with its centre at 2.6.
    platform.AddComponent<BoxCollider>().SetSize({2, 0.2f, 2});
    RigidBody& held = platform.AddComponent<RigidBody>();
    held.SetConstraints(kFrozen);
    RigidBody& ball = *Ball({0, 3, 0}).GetComponent<RigidBody>();
    RunSeconds(3);
    EXPECT_NEAR(ball.Position().y, 2.6f, 0.05f);
    // The ball has to be asleep here, since an awake one would fall anyway once its support is
    // gone. The move itself must wake it.
    EXPECT_TRUE(ball.IsSleeping());
    if (byItsNode) {
        platform.GetNode().SetPosition({5, 2, 0});
    } else {
        held.SetPosition({5, 2, 0});
    }
    // The platform now spans x from 4 to 6, clear of the ball at 0. The fall of 2.1 m takes about
    // 0.65 s, so a second is enough to land.
    RunSeconds(1);
    EXPECT_NEAR(ball.Position().y, 0.5f, 0.05f) << "the ball fell to the ground";
}

INSTANTIATE_TEST_SUITE_P(Placement, MovedAwayTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& test) {
                             return test.param ? "ByItsNode" : "ByItsBody";
                         });

TEST_F(RigidBodyTest, TeleportMovesNodeAtOnceAndKeepsVelocity) {
    GameObject& ball = Drifter({0, 0, 0}, {1, 0, 0}, "Ball");
    RigidBody& body = *ball.GetComponent<RigidBody>();
    body.SetPosition({5, 5, 5});
    // Checked before a step runs: SetPosition writes through to the node itself.
    EXPECT_EQ(ball.GetNode().Position(), Vec3(5, 5, 5));
    RunSteps(1);
    // The velocity of 1 m/s survives the teleport and adds 0.02 m in one step.
    EXPECT_NEAR(ball.GetNode().Position().x, 5.02f, 1e-5f);
    EXPECT_FLOAT_EQ(body.Velocity().x, 1);
    body.SetRotation(AngleAxis(90, WorldUp()));
    EXPECT_LT(Angle(ball.GetNode().Rotation(), AngleAxis(90, WorldUp())), 0.01f);
}

TEST_F(RigidBodyTest, TeleportedKinematicBodyGainsNoVelocity) {
    RigidBody& body = *Ball({0, 0, 0}).GetComponent<RigidBody>();
    body.SetIsKinematic(true);
    RunSteps(1);
    // Counted as a move, 3 m in one step would be 150 m/s. SetPosition places the body without
    // that, unlike moving its node as in the next test.
    body.SetPosition({3, 0, 0});
    RunSteps(1);
    EXPECT_EQ(body.Velocity(), Vec3(0));
}

TEST_F(RigidBodyTest, KinematicBodyFollowsItsNodeWithTheVelocityOfTheMove) {
    GameObject& paddle = Ball({0, 0, 0}, "Paddle");
    RigidBody& body = *paddle.GetComponent<RigidBody>();
    body.SetIsKinematic(true);
    RunSteps(1);
    // Moving the node of a kinematic body counts as motion: 0.04 m in a 0.02 s step is 2 m/s.
    paddle.GetNode().SetPosition({0.04f, 0, 0});
    RunSteps(1);
    EXPECT_NEAR(body.Velocity().x, 2, 1e-3f);
}

TEST_F(RigidBodyTest, MovingTheNodeOfASleepingBodyTeleportsAndWakesIt) {
    Ground();
    GameObject& ball = Ball({0, 0.5f, 0});
    RigidBody& body = *ball.GetComponent<RigidBody>();
    // The ball starts touching the ground, so the four seconds go into falling asleep.
    RunSeconds(4);
    ASSERT_TRUE(body.IsSleeping());
    ball.GetNode().SetPosition({7, 3, 0});
    RunSeconds(0.1);
    EXPECT_FALSE(body.IsSleeping());
    // Staying at 7 shows that the jump gave no sideways speed.
    EXPECT_NEAR(body.Position().x, 7, 1e-4f);
    EXPECT_LT(body.Position().y, 3);
    RunSeconds(2);
    EXPECT_NEAR(body.Position().y, 0.5f, 0.02f);
}

TEST_F(RigidBodyTest, ABodyFallingPastTheFallLimitStopsThereAsleep) {
    physics.SetFallLimit(-5);
    GameObject& ball = Ball({0, 0, 0});
    RigidBody& body = *ball.GetComponent<RigidBody>();
    RunSeconds(2);  // a free fall would be 19.6 m deep by now
    EXPECT_TRUE(body.IsSleeping());
    EXPECT_EQ(body.Velocity(), Vec3(0));
    const float y = ball.GetNode().Position().y;
    EXPECT_LT(y, -5);
    // Near 5 m down the ball falls at about 9.8 m/s, or 0.2 m a step, so it can overshoot the
    // limit by little more than that.
    EXPECT_GT(y, -5.25f);  // within the step that crossed the limit
    RunSeconds(1);
    EXPECT_EQ(ball.GetNode().Position().y, y);
}

struct FallCase {
    const char* name;
    std::optional<float> limit;  // none: the world's own
};

class FallLimitTest : public RigidBodyTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(FallLimitTest, AboveTheLimitABodyFallsAsEver) {
    // Without a value the limit is left untouched, which tests the world's default.
    if (GetParam().limit) physics.SetFallLimit(*GetParam().limit);
    RigidBody& body = *Ball({0, 0, 0}).GetComponent<RigidBody>();
    RunSeconds(2);  // 19.6 m down
    EXPECT_FALSE(body.IsSleeping());
    // One step of gravity adds 0.196, far more than the tolerance, so the 120 frames must hold
    // exactly 100 steps.
    EXPECT_NEAR(body.Velocity().y, -2 * 9.81f, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Limits, FallLimitTest,
                         ::testing::Values(FallCase{"Deeper", -50},
                                           FallCase{"NoneByDefault", std::nullopt}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace scurry::test
