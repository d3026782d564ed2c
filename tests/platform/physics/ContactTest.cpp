/*
 * Moves bodies into, through and out of triggers and other colliders, then reads the hooks that
 * ContactLog components wrote down. Logs are attached before the steps that matter, and the checks
 * compare the kind, order, step and tags of the entries, often from both sides of a pair. Many
 * tests also read the world's count of touching pairs, which shows whether a contact has really
 * been forgotten. Shapes are mostly unit cubes and balls of radius 0.5, so a ball and a cube on
 * one axis touch while their centres are at most 1 apart.
 */
#include "ContactLog.h"
#include "PhysicsTest.h"

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <gtest/gtest.h>

#include <tuple>

namespace scurry::test {
namespace {

class ContactTest : public PhysicsTest {
  protected:
    /// A static trigger cube of edge 1 at `position`, logging its contacts.
    GameObject& Trigger(const Vec3& position, const std::string& tag = "Zone") {
        GameObject& zone = scene.CreateObject(tag);
        zone.tag = tag;
        zone.GetNode().SetPosition(position);
        zone.AddComponent<BoxCollider>().SetIsTrigger(true);
        zone.AddComponent<ContactLog>();
        return zone;
    }
    // The object must already carry a ContactLog, as the result of the lookup is dereferenced
    // unchecked.
    static ContactLog& Log(GameObject& object) { return *object.GetComponent<ContactLog>(); }

    /// Checks one begin, an every-step hook on each step from the begin to the last touching
    /// step, then one end, all with the other side tagged `other`.
    static void ExpectOnePass(const ContactLog& log, const std::string& other) {
        // Guards the front, back and size() − 2 accesses below. A failed ASSERT returns from this
        // helper alone; the calling test carries on.
        ASSERT_GE(log.entries.size(), 3u);
        EXPECT_EQ(log.Count("enter"), 1);
        EXPECT_EQ(log.Count("exit"), 1);
        EXPECT_EQ(log.entries.front().kind, "enter");
        EXPECT_EQ(log.entries.back().kind, "exit");
        const long first = log.entries.front().step;
        // Walks the entries between the first and the last. The first "stay" belongs to the same
        // step as "enter", hence the − 1: with "enter" in step 12, entry 1 must be in step 12,
        // entry 2 in step 13 and so on without a gap.
        for (std::size_t i = 1; i + 1 < log.entries.size(); ++i) {
            EXPECT_EQ(log.entries[i].kind, "stay");
            EXPECT_EQ(log.entries[i].step, first + static_cast<long>(i) - 1);
        }
        // The end comes one step after the last "stay": if that was step 31, "exit" must be in
        // step 32.
        EXPECT_EQ(log.entries.back().step, log.entries[log.entries.size() - 2].step + 1);
        for (const auto& entry : log.entries)
            EXPECT_EQ(entry.otherTag, other);
        EXPECT_FALSE(log.SawGone());
    }
};

TEST_F(ContactTest, BodyPassingThroughTriggerGivesBeginEveryStepThenEndOnBothSides) {
    GameObject& zone = Trigger({0, 0, 0});
    // At 5 units per second the ball covers 6 units in 1.2 seconds, from x = −3 to about 3, and so
    // leaves the trigger well behind.
    GameObject& ball = Drifter({-3, 0, 0}, {5, 0, 0}, "Ball");
    ball.AddComponent<ContactLog>();
    RunSeconds(1.2);
    ASSERT_GT(ball.GetNode().Position().x, 2);
    ExpectOnePass(Log(zone), "Ball");
    ExpectOnePass(Log(ball), "Zone");
    // About 2 units of overlap (1 + 1 wide, plus the margins) at 0.1 per step.
    EXPECT_NEAR(Log(ball).Count("stay"), 20, 2);
    EXPECT_EQ(Log(ball).Count("stay"), Log(zone).Count("stay"));
    EXPECT_EQ(physics.TouchingPairCount(), 0);

    // Sends the ball back the same way: a finished contact must be able to begin and end again,
    // which brings each total to two.
    ball.GetComponent<RigidBody>()->SetVelocity({-5, 0, 0});
    RunSeconds(1.2);
    EXPECT_EQ(Log(ball).Count("enter"), 2);
    EXPECT_EQ(Log(ball).Count("exit"), 2);
    EXPECT_EQ(Log(zone).Count("exit"), 2);
}

// A vehicle's body: frozen on every axis, placed each step along its lane.
class PlacedBodyTest : public ContactTest, public ::testing::WithParamInterface<bool> {};

// Covers the same path as a drifting ball, but nothing here moves by velocity: each step sees a
// body that has simply been put 0.1 further on. Contacts must still begin, last and end as in a
// smooth pass, whether the node or the body was written to.
TEST_P(PlacedBodyTest, ABodyFrozenOnEveryAxisPlacedStepByStepPassesThroughATrigger) {
    const bool byItsNode = GetParam();
    GameObject& zone = Trigger({0, 0, 0});
    GameObject& car = Ball({-3, 0, 0}, "Car");
    RigidBody& body = *car.GetComponent<RigidBody>();
    body.SetConstraints({.freezePositionX = true,
                         .freezePositionY = true,
                         .freezePositionZ = true,
                         .freezeRotationX = true,
                         .freezeRotationY = true,
                         .freezeRotationZ = true});
    for (int step = 1; step <= 60; ++step) {
        // Computed afresh from the step number, so rounding errors do not add up; step 60 gives −3
        // + 6 = 3.
        const Vec3 along{-3 + 0.1f * static_cast<float>(step), 0, 0};
        if (byItsNode) {
            car.GetNode().SetPosition(along);
        } else {
            body.SetPosition(along);
        }
        RunSteps(1);
    }
    ExpectOnePass(Log(zone), "Car");
}

INSTANTIATE_TEST_SUITE_P(Placement, PlacedBodyTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& test) {
                             return test.param ? "ByItsNode" : "ByItsBody";
                         });

TEST_F(ContactTest, TriggerWithoutBodiesOnEitherSideSendsNothing) {
    GameObject& zone = Trigger({0, 0, 0});
    // Given no position, the wall sits at the origin, right inside the zone. The overlap is
    // complete, so the silence comes from the lack of a RigidBody on both sides.
    GameObject& wall = scene.CreateObject("Wall");
    wall.AddComponent<BoxCollider>();
    wall.AddComponent<ContactLog>();
    RunSeconds(0.5);
    EXPECT_TRUE(Log(zone).entries.empty());
    EXPECT_TRUE(Log(wall).entries.empty());
}

// The balls start 4 apart and touch when their centres are 1 apart, so at a closing speed of 10
// they meet after 0.3 seconds around x = 0.
TEST_F(ContactTest, TwoBodiesMeetingGiveOneCollisionBeginWithAContactBetweenThem) {
    GameObject& left = Drifter({-2, 0, 0}, {5, 0, 0}, "Left");
    GameObject& right = Drifter({2, 0, 0}, {-5, 0, 0}, "Right");
    left.AddComponent<ContactLog>();
    right.AddComponent<ContactLog>();
    RunSeconds(1);

    ASSERT_EQ(Log(left).Count("collision"), 1);
    ASSERT_EQ(Log(right).Count("collision"), 1);
    const auto& seen = Log(left).collisions.front();
    EXPECT_EQ(seen.otherTag, "Right");
    EXPECT_TRUE(seen.otherHasBody);
    ASSERT_FALSE(seen.contacts.empty());
    const ContactPoint& contact = seen.contacts.front();
    EXPECT_NEAR(contact.point.x, 0, 0.1f);
    EXPECT_NEAR(contact.point.y, 0, 1e-3f);
    EXPECT_NEAR(contact.normal.x, -1, 1e-3f);  // from the other towards this one
    // Velocity of the other side minus that of this one, taken before the impact is resolved: −5 −
    // 5 = −10 for the left ball, and 5 − (−5) = 10 in the right ball's record.
    EXPECT_NEAR(seen.relativeVelocity.x, -10, 1e-3f);
    const auto& mirrored = Log(right).collisions.front();
    EXPECT_EQ(mirrored.otherTag, "Left");
    EXPECT_NEAR(mirrored.contacts.front().normal.x, 1, 1e-3f);
    EXPECT_NEAR(mirrored.relativeVelocity.x, 10, 1e-3f);
    // They pushed each other: neither went through.
    EXPECT_LT(left.GetNode().Position().x, right.GetNode().Position().x);
}

TEST_F(ContactTest, BodyRestingOnTheGroundCollidesOnceWithAnUpwardNormal) {
    GameObject& ground = Ground();
    ground.AddComponent<ContactLog>();
    GameObject& ball = Ball({0, 2, 0});
    ball.AddComponent<ContactLog>();
    RunSeconds(3);
    // The contact lasts for the rest of the run, yet just its start is reported. The pair count at
    // the end shows that the two are still touching.
    ASSERT_EQ(Log(ball).Count("collision"), 1);
    EXPECT_NEAR(Log(ball).collisions.front().contacts.front().normal.y, 1, 1e-3f);
    EXPECT_FALSE(Log(ball).collisions.front().otherHasBody);
    // It fell 1.5 units: the ground came at it at about √(2 g 1.5) = 5.4 units per second.
    EXPECT_NEAR(Log(ball).collisions.front().relativeVelocity.y, 5.4f, 0.2f);
    ASSERT_EQ(Log(ground).Count("collision"), 1);
    EXPECT_NEAR(Log(ground).collisions.front().contacts.front().normal.y, -1, 1e-3f);
    EXPECT_EQ(physics.TouchingPairCount(), 1);
}

TEST_F(ContactTest, TeleportingABodyIntoAnotherStartsAContact) {
    GameObject& still = Drifter({0, 0, 0}, {}, "Still");
    GameObject& jumper = Drifter({10, 0, 0}, {}, "Jumper");
    still.AddComponent<ContactLog>();
    RunSeconds(0.2);
    ASSERT_TRUE(Log(still).entries.empty());
    // Puts the centres 0.3 apart, where the radii add up to 1. The overlap must be noticed in the
    // very next step, and the solver then has half a second to push the balls at least 0.9 apart.
    jumper.GetComponent<RigidBody>()->SetPosition({0.3f, 0, 0});
    RunSteps(1);
    ASSERT_EQ(Log(still).Count("collision"), 1);
    EXPECT_EQ(Log(still).collisions.front().otherTag, "Jumper");
    RunSeconds(0.5);
    EXPECT_GT(jumper.GetNode().Position().x - still.GetNode().Position().x, 0.9f);
}

TEST_F(ContactTest, KinematicBodiesDoNotCollideWithStaticOnes) {
    GameObject& ground = Ground();
    ground.AddComponent<ContactLog>();
    // With a radius of 0.5 and its centre at 0.2, the ball reaches 0.3 into the ground, so a
    // dynamic body here would collide at once.
    GameObject& block = Ball({0, 0.2f, 0});
    block.GetComponent<RigidBody>()->SetIsKinematic(true);
    block.AddComponent<ContactLog>();
    RunSeconds(0.5);
    EXPECT_TRUE(Log(ground).entries.empty());
    EXPECT_TRUE(Log(block).entries.empty());
    EXPECT_EQ(physics.TouchingPairCount(), 0);
}

TEST_F(ContactTest, KinematicBodyPushesADynamicOneAside) {
    GameObject& paddle = Ball({-2, 0, 0}, "Paddle");
    paddle.GetComponent<RigidBody>()->SetIsKinematic(true);
    GameObject& ball = Drifter({0, 0, 0}, {}, "Ball");
    ball.AddComponent<ContactLog>();
    // The paddle goes from −2 to 0 within a second and reaches the ball about halfway, at x = −1.
    // It is moved through its node once per frame of 1/60 s, while physics steps last 0.02 s, so
    // some frames run no step at all.
    for (int i = 0; i < 60; ++i) {
        paddle.GetNode().Translate({2.0f / 60, 0, 0}, Space::World);
        world.Frame(1.0 / 60);
    }
    EXPECT_EQ(Log(ball).Count("collision"), 1);
    // The paddle travels at 2 units per second. The ball must pick up real speed from it, and not
    // merely be shifted out of the overlap.
    EXPECT_GT(ball.GetComponent<RigidBody>()->Velocity().x, 1);
    EXPECT_GT(ball.GetNode().Position().x, 0.5f);
}

TEST_F(ContactTest, TriggerOnAChildNodeReportsThatChildsTag) {
    GameObject& pickup = scene.CreateObject("Pickup");
    pickup.AddComponent<RigidBody>().SetIsKinematic(true);
    pickup.AddComponent<ContactLog>();
    GameObject& zone = scene.CreateObject("Zone", &pickup.GetNode());
    // The tag differs from the object's name, so the check below shows which of the two is
    // recorded.
    zone.tag = "Multiplier";
    zone.GetNode().SetLocalPosition({0, 1, 0});
    zone.AddComponent<SphereCollider>().SetIsTrigger(true);
    zone.AddComponent<ContactLog>();

    GameObject& member = Drifter({-3, 1, 0}, {5, 0, 0}, "Player");
    member.AddComponent<ContactLog>();
    RunSeconds(1.2);

    // The visitor gets one "enter" for the child's collider and no second one for the body's
    // object, although both of those objects hear about the visitor.
    ASSERT_EQ(Log(member).Count("enter"), 1);
    EXPECT_EQ(Log(member).entries.front().otherTag, "Multiplier");
    EXPECT_EQ(Log(zone).Count("enter"), 1);
    EXPECT_EQ(Log(pickup).Count("enter"), 1);  // the body's object hears its child's trigger too
    EXPECT_EQ(Log(pickup).entries.front().otherTag, "Player");
    EXPECT_EQ(Log(member).Count("exit"), 1);
}

TEST_F(ContactTest, TriggerRidesWithItsBody) {
    GameObject& carrier = Drifter({0, 0, 0}, {0, 0, 0}, "Carrier");
    GameObject& zone = scene.CreateObject("Zone", &carrier.GetNode());
    zone.tag = "Zone";
    // Shares its centre with the carrier's own ball. The log must still be empty after the first
    // steps, so colliders of one body do not report each other.
    zone.AddComponent<SphereCollider>().SetIsTrigger(true);
    zone.AddComponent<ContactLog>();
    GameObject& post = scene.CreateObject("Post");
    post.GetNode().SetPosition({0, 0, 5});
    post.AddComponent<BoxCollider>();
    post.tag = "Post";
    RunSeconds(0.2);
    ASSERT_TRUE(Log(zone).entries.empty());
    // Moves just the body; the trigger on the child node has to arrive at the post in the same
    // step for "enter" to be logged.
    carrier.GetComponent<RigidBody>()->SetPosition({0, 0, 5});
    RunSteps(1);
    ASSERT_EQ(Log(zone).Count("enter"), 1);
    EXPECT_EQ(Log(zone).entries.front().otherTag, "Post");
}

struct LayerCase {
    friend void PrintTo(const LayerCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    // Whether the right ball's collider is a trigger, so that both the solid and the trigger path
    // are tried.
    bool trigger;
};

class LayerTest : public ContactTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerTest, BodiesOnLayersThatDoNotTouchPassThroughWithoutEvents) {
    physics.Layers().SetLayerCollision(8, 9, false);
    GameObject& left = Drifter({-2, 0, 0}, {5, 0, 0}, "Left");
    GameObject& right = Drifter({2, 0, 0}, {-5, 0, 0}, "Right");
    left.layer = 8;
    right.layer = 9;
    right.GetComponent<SphereCollider>()->SetIsTrigger(GetParam().trigger);
    left.AddComponent<ContactLog>();
    right.AddComponent<ContactLog>();
    RunSeconds(1);
    // Left travels from −2 to about 3 and right the opposite way. A push on meeting would have
    // kept them from getting past 2.5.
    EXPECT_GT(left.GetNode().Position().x, 2.5f);
    EXPECT_LT(right.GetNode().Position().x, -2.5f);
    EXPECT_TRUE(Log(left).entries.empty());
    EXPECT_TRUE(Log(right).entries.empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, LayerTest,
                         ::testing::Values(LayerCase{"Solid", false}, LayerCase{"Trigger", true}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Two objects that overlap without touching are looked at again every step: a change of layer, or
// of which layers touch, lets them touch from the next step on while they drift side by side.
struct LayerChange {
    friend void PrintTo(const LayerChange& c, std::ostream* os) { *os << c.name; }
    const char* name;
    // A plain function pointer is enough, since the lambdas in the cases capture nothing.
    void (*apply)(PhysicsWorld& physics, GameObject& left);
};

class LayerChangeTest : public ContactTest, public ::testing::WithParamInterface<LayerChange> {};

TEST_P(LayerChangeTest, OverlappingObjectsTouchTheStepAfterTheirLayersMay) {
    physics.Layers().SetLayerCollision(8, 9, false);
    GameObject& left = Drifter({0, 0, 0}, {5, 0, 0}, "Left");
    // Equal velocities keep the balls 0.3 apart, so they overlap throughout and no new approach
    // can be what starts the contact.
    GameObject& right = Drifter({0.3f, 0, 0}, {5, 0, 0}, "Right");
    left.layer = 8;
    right.layer = 9;
    // As a trigger the right ball does not push the left one away once they are allowed to touch.
    right.GetComponent<SphereCollider>()->SetIsTrigger(true);
    left.AddComponent<ContactLog>();
    RunSteps(10);
    EXPECT_TRUE(Log(left).entries.empty());
    GetParam().apply(physics, left);
    RunSteps(1);
    // A new contact logs "enter" and "stay" in the same step, so a single step gives two entries.
    ASSERT_EQ(Log(left).entries.size(), 2u);
    EXPECT_EQ(Log(left).entries[0].kind, "enter");
    EXPECT_EQ(Log(left).entries[1].kind, "stay");
}

// The first case moves the left ball to layer 9, which may still touch itself because just the
// pair 8 and 9 was switched off. The second leaves the objects alone and switches that pair back
// on.
INSTANTIATE_TEST_SUITE_P(
    Changes, LayerChangeTest,
    ::testing::Values(LayerChange{"ObjectLayer",
                                  [](PhysicsWorld&, GameObject& left) { left.layer = 9; }},
                      LayerChange{"LayerMatrix",
                                  [](PhysicsWorld& physics, GameObject&) {
                                      physics.Layers().SetLayerCollision(8, 9, true);
                                  }}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(ContactTest, LayerThatIgnoresItselfLetsItsMembersOverlap) {
    physics.Layers().SetLayerCollision(5, 5, false);
    GameObject& a = Drifter({0, 0, 0}, {}, "A");
    GameObject& b = Drifter({0.2f, 0, 0}, {}, "B");
    a.layer = b.layer = 5;
    RunSeconds(0.5);
    // Centres 0.2 apart mean a deep overlap, so even a slight push from the solver would exceed
    // this tolerance.
    EXPECT_NEAR(a.GetNode().Position().x, 0, 1e-6f);
    EXPECT_NEAR(b.GetNode().Position().x, 0.2f, 1e-6f);
}

// A gap past the contact offset (from a hair to well outside any margin), and how long Bullet
// keeps contact points of shapes drifting apart: however the simulation is tuned, a body moved
// out of contact stops touching in that step.
class TeleportTest : public ContactTest,
                     public ::testing::WithParamInterface<std::tuple<float, float>> {
  protected:
    // This is a global of Bullet, shared by every world in the process, so TearDown has to put the
    // default back or later tests would run with the changed value.
    void SetUp() override { gContactBreakingThreshold = std::get<1>(GetParam()); }
    static float Gap() { return std::get<0>(GetParam()); }
    void TearDown() override { gContactBreakingThreshold = kBulletDefault; }
    static constexpr float kBulletDefault = 0.02f;
};

TEST_P(TeleportTest, BodyTeleportedOutOfATriggerEndsItsContactThatStep) {
    GameObject& zone = Trigger({0, 0, 0});
    GameObject& ball = Drifter({0, 0, 0}, {}, "Ball");
    RunSteps(3);
    ASSERT_EQ(Log(zone).Count("enter"), 1);
    const float gap = Gap();
    // The zone's face is at x = 0.5; the ball's radius is 0.5.
    ball.GetComponent<RigidBody>()->SetPosition({1 + gap, 0, 0});
    RunSteps(1);
    EXPECT_EQ(Log(zone).Count("exit"), 1);
    EXPECT_EQ(Log(zone).entries.back().kind, "exit");
    EXPECT_EQ(physics.TouchingPairCount(), 0);

    // Back into contact by the same amount: a gap of 0.015 gives x = 0.985. The gap of 2 gives x =
    // −1, where the ball just meets the zone's opposite face.
    ball.GetComponent<RigidBody>()->SetPosition({1 - gap, 0, 0});
    RunSteps(1);
    EXPECT_EQ(Log(zone).Count("enter"), 2);
    EXPECT_EQ(physics.TouchingPairCount(), 1);
}

TEST_P(TeleportTest, BodyTeleportedOffTheGroundStopsTouchingItThatStep) {
    Ground();
    GameObject& ball = Ball({0, 0.5f, 0});
    RunSeconds(0.5);
    ASSERT_EQ(physics.TouchingPairCount(), 1);
    // Lifts the resting ball by the gap. One step of gravity lowers it by roughly 9.81 × 0.02² =
    // 0.004, too little to close even the smallest gap of 0.015.
    ball.GetComponent<RigidBody>()->SetPosition({0, 0.5f + Gap(), 0});
    RunSteps(1);
    EXPECT_EQ(physics.TouchingPairCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(GapsAndThresholds, TeleportTest,
                         ::testing::Combine(::testing::Values(0.015f, 0.03f, 0.2f, 2.0f),
                                            ::testing::Values(0.02f, 0.1f, 0.5f)),
                         [](const auto& testCase) {
                             // Test names cannot hold a decimal point, so lengths are written in
                             // whole millimetres: 0.2 and 0.1 give "Gap200mmKept100mm".
                             const auto millimetres = [](float metres) {
                                 return std::to_string(static_cast<int>(metres * 1000)) + "mm";
                             };
                             return "Gap" + millimetres(std::get<0>(testCase.param)) + "Kept" +
                                    millimetres(std::get<1>(testCase.param));
                         });

TEST_F(ContactTest, EachColliderOfABodyPassesThroughATriggerOnce) {
    GameObject& zone = Trigger({0, 0, 0});
    GameObject& pair = scene.CreateObject("Pair");
    pair.GetNode().SetPosition({-3, 0, 0});
    auto& body = pair.AddComponent<RigidBody>();
    body.SetUseGravity(false);
    body.SetVelocity({5, 0, 0});
    pair.AddComponent<ContactLog>();
    for (const char* name : {"Front", "Back"}) {
        GameObject& part = scene.CreateObject(name, &pair.GetNode());
        part.tag = name;
        // With a radius of 0.25 the parts reach from 0.05 to 0.55 on either side of z = 0. They
        // stay clear of each other, and both cross the zone, which extends to 0.5.
        part.GetNode().SetLocalPosition({0, 0, name[0] == 'F' ? 0.3f : -0.3f});
        part.AddComponent<SphereCollider>().SetRadius(0.25f);
        part.AddComponent<ContactLog>();
    }
    RunSeconds(1.2);
    ASSERT_GT(pair.GetNode().Position().x, 2);
    // Each part's own log must show one unbroken pass, independent of the other part touching the
    // same zone in the same steps.
    ExpectOnePass(*pair.GetNode().Child(0)->GetGameObject().GetComponent<ContactLog>(), "Zone");
    ExpectOnePass(*pair.GetNode().Child(1)->GetGameObject().GetComponent<ContactLog>(), "Zone");
    EXPECT_EQ(Log(zone).Count("enter", "Front"), 1);
    EXPECT_EQ(Log(zone).Count("enter", "Back"), 1);
    EXPECT_EQ(Log(zone).Count("exit", "Front"), 1);
    EXPECT_EQ(Log(zone).Count("exit", "Back"), 1);
    EXPECT_EQ(Log(pair).Count("enter"), 2);  // the body's object hears both of its colliders
    EXPECT_EQ(physics.TouchingPairCount(), 0);
}

TEST_F(ContactTest, DestroyingAThousandBodiesInOneFrameLeavesNoPairBehind) {
    Ground();
    GameObject& zone = scene.CreateObject("Zone");
    zone.tag = "Zone";
    zone.GetNode().SetPosition({0, 0.5f, 0});
    auto& box = zone.AddComponent<BoxCollider>();
    // Reaches 22.5 from the centre in X and Z, enough to hold the whole grid of balls, and from
    // −0.5 to 1.5 in height.
    box.SetSize({45, 2, 45});
    box.SetIsTrigger(true);
    zone.AddComponent<ContactLog>();
    std::vector<GameObject*> balls;
    // Rows of 32 balls, 1.2 apart, so balls of diameter 1 do not touch each other and add no
    // pairs. Coordinates run from −19 to 1.2 × 31 − 19 = 18.2, and each ball starts at rest
    // height.
    for (int i = 0; i < 1000; ++i)
        balls.push_back(&Ball({1.2f * (i % 32) - 19, 0.5f, 1.2f * (i / 32) - 19}));
    RunSteps(3);
    ASSERT_EQ(Log(zone).Count("enter"), 1000);
    ASSERT_EQ(physics.TouchingPairCount(), 2000);  // each ball on the ground and in the zone

    for (GameObject* ball : balls)
        scene.Destroy(*ball);
    world.Frame(1.0 / 60);  // they go at the end of this frame
    RunSteps(1);
    EXPECT_EQ(physics.TouchingPairCount(), 0);
    EXPECT_EQ(physics.BodyCount(), 0);
    // The ground's and the zone's colliders remain.
    EXPECT_EQ(physics.ColliderCount(), 2);
    EXPECT_EQ(Log(zone).Count("exit"), 0);  // destroyed colliders send no end
    EXPECT_FALSE(Log(zone).SawGone());

    // A newcomer after the mass removal shows that contacts still work: it must be reported once
    // and add just its own two pairs, with the ground and the zone.
    GameObject& late = Ball({0, 0.5f, 0}, "Late");
    RunSteps(2);
    EXPECT_EQ(Log(zone).Count("enter", "Late"), 1);
    EXPECT_EQ(physics.TouchingPairCount(), 2);
    EXPECT_EQ(late.GetComponent<RigidBody>()->IsSleeping(), false);
}

}  // namespace
}  // namespace scurry::test
