/*
 * Drops, spins, rescales and moves simulated bodies, then compares where they end up with figures
 * worked out from the collider geometry. Each case of the two parameterised suites carries a
 * builder function: the test creates an object with a RigidBody, hands it to the builder, lets
 * time run and checks the result against the case's other fields. That order matters, because some
 * builders fetch the RigidBody from the object they are given. The single tests cover compounds,
 * scale changes and a static collider whose node is moved.
 */
#include "ContactLog.h"
#include "PhysicsTest.h"

#include "platform/core/Log.h"
#include "platform/physics/CapsuleCollider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace scurry::test {
namespace {

class ColliderTest : public PhysicsTest {};

struct RestCase {
    // GoogleTest finds this friend by argument-dependent lookup and prints the case's name in its
    // reports; without it the parameter would show up as raw bytes.
    friend void PrintTo(const RestCase& c, std::ostream* os) { *os << c.name; }
    // Doubles as the suffix of the generated test name, so it must be unique in the suite and hold
    // just letters, digits or underscores.
    const char* name;
    std::function<void(GameObject&)> build;  // adds the colliders to a body at (0, 3, 0)
    float restHeight;                        // of the body's node on ground level 0
};

// Uses WithParamInterface rather than TestWithParam, since the fixture already brings in
// ::testing::Test and a second copy of that base would be ambiguous.
class RestHeightTest : public ColliderTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(RestHeightTest, BodyDroppedOnAStaticBoxComesToRestOnIt) {
    Ground();
    GameObject& object = scene.CreateObject("Body");
    object.GetNode().SetPosition({0, 3, 0});
    RigidBody& body = object.AddComponent<RigidBody>();
    GetParam().build(object);
    // A fall of about 3 units takes √(2 × 3 / 9.81) = 0.8 seconds, which leaves most of the run
    // for settling.
    RunSeconds(4);
    EXPECT_NEAR(body.Position().y, GetParam().restHeight, 0.03f);
    EXPECT_LT(glm::length(body.Velocity()), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RestHeightTest,
    ::testing::Values(RestCase{"Box", [](GameObject& o) { o.AddComponent<BoxCollider>(); }, 0.5f},
                      RestCase{"ScaledBox",
                               [](GameObject& o) {
                                   // Doubling the unit box in Y gives a half height of 1, so the
                                   // node rests at 1.0 instead of 0.5.
                                   o.GetNode().SetLocalScale({1, 2, 1});
                                   o.AddComponent<BoxCollider>();
                               },
                               1.0f},
                      RestCase{"ScaledSphere",
                               [](GameObject& o) {
                                   o.GetNode().SetLocalScale({3, 3, 3});
                                   o.AddComponent<SphereCollider>();
                               },
                               1.5f},
                      RestCase{"LyingCapsule",
                               [](GameObject& o) {
                                   auto& capsule = o.AddComponent<CapsuleCollider>();
                                   capsule.SetRadius(0.25f);
                                   // Axis 0 lays the capsule along X, so its radius of 0.25 alone
                                   // sets the height of the node.
                                   capsule.SetAxis(0);
                               },
                               0.25f},
                      RestCase{"UprightCapsule",
                               [](GameObject& o) {
                                   // An upright capsule balances on a round end. With rotation
                                   // about X and Z frozen it cannot topple, and the node rests
                                   // half the capsule's height above the ground.
                                   o.GetComponent<RigidBody>()->SetConstraints(
                                       {.freezeRotationX = true, .freezeRotationZ = true});
                                   o.AddComponent<CapsuleCollider>();
                               },
                               1.0f},
                      RestCase{"OffCentreBox",
                               [](GameObject& o) {
                                   // The box's centre is 1 above the node and its bottom 0.5 above
                                   // it, so the node itself comes to rest at −0.5, below the
                                   // ground's surface.
                                   o.AddComponent<BoxCollider>().SetCenter({0, 1, 0});
                               },
                               -0.5f},
                      RestCase{"ChildBox",
                               [](GameObject& o) {
                                   GameObject& child =
                                       o.GetScene()->CreateObject("Child", &o.GetNode());
                                   // Scaled to 2 units high about a centre at 0.5, the box reaches
                                   // from −0.5 to 1.5 around the body's node, which therefore
                                   // rests at 0.5. The child has no RigidBody, so its collider has
                                   // to count towards the parent's.
                                   child.GetNode().SetLocalPosition({0, 0.5f, 0});
                                   child.GetNode().SetLocalScale({2, 2, 2});
                                   child.AddComponent<BoxCollider>();
                               },
                               0.5f}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(ColliderTest, ContactNamesTheChildColliderOfACompoundThatTouched) {
    GameObject& pillar = scene.CreateObject("Pillar");
    pillar.tag = "Pillar";
    // The pillar's top is at y = 0, straight below the part at x = 1. Nothing lies under the part
    // at x = −1, so the first contact has to come from "Right".
    pillar.GetNode().SetPosition({1, -0.5f, 0});
    pillar.AddComponent<BoxCollider>().SetSize({0.5f, 1, 0.5f});
    auto& pillarLog = pillar.AddComponent<ContactLog>();

    GameObject& body = scene.CreateObject("Body");
    body.GetNode().SetPosition({0, 1, 0});
    body.AddComponent<RigidBody>();
    auto& bodyLog = body.AddComponent<ContactLog>();
    for (auto [tag, x] : {std::pair{"Left", -1.0f}, std::pair{"Right", 1.0f}}) {
        GameObject& part = scene.CreateObject(tag, &body.GetNode());
        part.tag = tag;
        part.GetNode().SetLocalPosition({x, 0, 0});
        part.AddComponent<BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
    }
    RunSeconds(1);

    ASSERT_FALSE(pillarLog.collisions.empty());
    EXPECT_EQ(pillarLog.collisions.front().otherTag, "Right");
    EXPECT_TRUE(pillarLog.collisions.front().otherHasBody);
    ASSERT_FALSE(bodyLog.collisions.empty());
    EXPECT_EQ(bodyLog.collisions.front().otherTag, "Pillar");
    // The pillar has a collider but no RigidBody, so the body's record of it must say so.
    EXPECT_FALSE(bodyLog.collisions.front().otherHasBody);
    for (const std::string& tag : bodyLog.collisions.front().thisTags)
        EXPECT_EQ(tag, "Right");
}

TEST_F(ColliderTest, CompoundTurnsAboutItsCentreOfMass) {
    // A heavy end and a light end: the body balances where their volumes do, not at its node.
    GameObject& object = scene.CreateObject("Dumbbell");
    RigidBody& body = object.AddComponent<RigidBody>();
    body.SetUseGravity(false);
    object.AddComponent<BoxCollider>().SetCenter({-1, 0, 0});
    auto& big = object.AddComponent<BoxCollider>();
    big.SetCenter({1, 0, 0});
    big.SetSize({2, 2, 2});  // eight times the volume
    RunSteps(1);
    // One radian per second for 25 steps of 0.02 s is about 0.5 radian, or 29 degrees, which
    // leaves room for damping above the 20 checked below. Turning about the node instead would
    // carry the centre of mass about 0.37 along Z.
    body.SetAngularVelocity({0, 1, 0});
    RunSteps(25);
    // The centre of mass lies (−1 × 1 + 1 × 8) / 9 = 7/9 along the node's X, and stays put.
    const Vec3 centreOfMass = object.GetNode().TransformPoint({7.0f / 9, 0, 0});
    EXPECT_NEAR(centreOfMass.x, 7.0f / 9, 1e-3f);
    EXPECT_NEAR(centreOfMass.z, 0, 1e-3f);
    EXPECT_GT(Angle(object.GetNode().Rotation(), Quat(1, 0, 0, 0)), 20);
}

TEST_F(ColliderTest, ScaleChangeResizesTheShapeBeforeTheNextStep) {
    Ground();
    GameObject& object = Ball({0, 0.5f, 0});
    object.GetNode().SetLocalScale({0, 0, 0});  // grows from nothing, like a new crowd member
    RunSeconds(0.5);
    // The radius becomes 0.5 × 2 = 1, which is the height expected at the end; a shape left at its
    // zero size could not hold the node there.
    object.GetNode().SetLocalScale({2, 2, 2});
    RunSeconds(2);
    EXPECT_NEAR(object.GetNode().Position().y, 1, 0.03f);
}

TEST_F(ColliderTest, StaticColliderFollowsItsNode) {
    GameObject& ground = Ground();
    GameObject& ball = Ball({0, 5, 0});
    RunSeconds(0.1);
    // A collider left at its old place would stop the ball at 0.5 instead of 2 + 0.5 = 2.5.
    ground.GetNode().SetPosition({0, 1.5f, 0});  // top face now at 2
    RunSeconds(3);
    EXPECT_NEAR(ball.GetNode().Position().y, 2.5f, 0.03f);
}

struct BadValueCase {
    friend void PrintTo(const BadValueCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    std::function<void(GameObject&)> build;
    const char* message;
};

class BadValueTest : public ColliderTest, public ::testing::WithParamInterface<BadValueCase> {};

TEST_P(BadValueTest, IsReportedAndTheBodyStillFallsOntoTheGround) {
    Ground();
    // Has to exist before the builder runs, so that a message logged straight from a setter is
    // caught as well as one logged during a step.
    LogCapture log;
    GameObject& object = scene.CreateObject("Faulty");
    object.GetNode().SetPosition({0, 2, 0});
    RigidBody& body = object.AddComponent<RigidBody>();
    GetParam().build(object);
    RunSeconds(2);
    EXPECT_TRUE(log.Contains(GetParam().message)) << "log lacks: " << GetParam().message;
    EXPECT_TRUE(log.Contains("'Faulty'"));
    // The bounds are wide because the cases use different shapes: below 1.9 shows that the body
    // left its start at 2, above −0.1 that the ground held it.
    EXPECT_LT(body.Position().y, 1.9f);
    EXPECT_GT(body.Position().y, -0.1f);
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Values, BadValueTest,
    ::testing::Values(
        BadValueCase{"NegativeMass",
                     [](GameObject& o) {
                         o.GetComponent<RigidBody>()->SetMass(-1);
                         o.AddComponent<SphereCollider>();
                     },
                     "mass -1"},
        BadValueCase{"NaNDrag",
                     [](GameObject& o) {
                         o.GetComponent<RigidBody>()->SetDrag(kNaN);
                         o.AddComponent<SphereCollider>();
                     },
                     "drag"},
        BadValueCase{"NaNBoxSize",
                     [](GameObject& o) {
                         o.AddComponent<BoxCollider>().SetSize({kNaN, 1, 1});
                     },
                     "box size is not finite"},
        BadValueCase{"NegativeRadius",
                     [](GameObject& o) { o.AddComponent<SphereCollider>().SetRadius(-2); },
                     "sphere radius -2"},
        BadValueCase{"CapsuleAxis",
                     [](GameObject& o) { o.AddComponent<CapsuleCollider>().SetAxis(5); },
                     "capsule axis 5"},
        BadValueCase{"LayerOutOfRange",
                     [](GameObject& o) {
                         o.layer = 40;
                         o.AddComponent<SphereCollider>();
                     },
                     "layer 40"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace scurry::test
