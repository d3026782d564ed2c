/*
 * Checks that the physics world keeps up when objects, bodies and colliders are switched off,
 * destroyed, brought back or copied while the simulation runs. Each test builds a small scene,
 * runs it for a while, changes something and then reads positions, body and collider counts or the
 * hooks counted by a ContactLog. Three parameterized suites repeat one scenario for several ways
 * of making the change: taking away a support, leaving a trigger zone, and altering the world from
 * inside a contact hook. In the last, a Meddler makes the change and weak references tell what
 * outlived it.
 */
#include "ContactLog.h"
#include "PhysicsTest.h"

#include "platform/core/Template.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace scurry::test {
namespace {

class PhysicsLifecycleTest : public PhysicsTest {
  protected:
    // The result is dereferenced unchecked, so the object must already have been given a
    // ContactLog.
    static ContactLog& Log(GameObject& object) { return *object.GetComponent<ContactLog>(); }
};

TEST_F(PhysicsLifecycleTest, ObjectCreatedInactiveJoinsTheSimulationWhenActivated) {
    GameObject& ball = scene.CreateObject("Ball");
    // Switched off before the body and collider are added, so neither has been active when the
    // counts below are read.
    ball.SetActive(false);
    ball.GetNode().SetPosition({0, 5, 0});
    RigidBody& body = ball.AddComponent<RigidBody>();
    ball.AddComponent<SphereCollider>();
    RunSeconds(0.5);
    EXPECT_EQ(physics.BodyCount(), 0);
    EXPECT_EQ(physics.ColliderCount(), 0);
    // Exact equality is meant: an inactive body is not simulated, so half a second of gravity must
    // not change its height at all.
    EXPECT_EQ(body.Position().y, 5);

    Ground();
    ball.SetActive(true);
    EXPECT_EQ(physics.BodyCount(), 1);
    RunSeconds(3);
    EXPECT_NEAR(body.Position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsLifecycleTest, DeactivatedObjectsColliderLeavesTheWorldAndReturns) {
    GameObject& ground = Ground();
    GameObject& ball = Ball({0, 0.5f, 0});
    RunSeconds(1);
    EXPECT_EQ(physics.ColliderCount(), 2);

    ground.SetActive(false);
    // Read with no step in between: deactivation must take the collider out at once, not in the
    // next step.
    EXPECT_EQ(physics.ColliderCount(), 1);
    RunSeconds(0.5);
    EXPECT_LT(ball.GetNode().Position().y, -0.5f);

    ground.SetActive(true);
    EXPECT_EQ(physics.ColliderCount(), 2);
    // The ball has dropped below the ground by now, so it is lifted above it again; otherwise the
    // returned ground would have nothing to catch.
    ball.GetComponent<RigidBody>()->SetPosition({0, 3, 0});
    RunSeconds(3);
    EXPECT_NEAR(ball.GetNode().Position().y, 0.5f, 0.02f);
}

// One way of taking away what a sleeping ball rests on. The name does more than label the case:
// the test compares it with "BodyDeactivated" to choose its scene, so renaming that case means
// changing both places.
struct SupportCase {
    const char* name;
    std::function<void(GameObject&)> takeAway;
};

class TakenSupportTest : public PhysicsLifecycleTest,
                         public ::testing::WithParamInterface<SupportCase> {};

TEST_P(TakenSupportTest, ASleepingBodyFallsWhenWhatItRestsOnIsTakenAway) {
    const bool onABody = GetParam().name == std::string("BodyDeactivated");
    GameObject& below = Ground();
    if (onABody) {  // a heavy slab resting on a lower ground
        below.GetNode().SetPosition({0, -0.5f, 0});
        below.AddComponent<RigidBody>().SetMass(10);
        // Lies one unit lower, so the slab has something to rest on and the ball still has room to
        // fall once the slab is gone.
        Ground(-1);
    }
    GameObject& ball = Ball({0, 0.5f, 0});
    RunSeconds(3);
    // The test means nothing with an awake ball, which would fall anyway. Only a sleeping one
    // shows that losing the support wakes it.
    ASSERT_TRUE(ball.GetComponent<RigidBody>()->IsSleeping());
    // Measured rather than assumed to be 0.5, so the small sinking of a resting contact does not
    // count towards the fall.
    const float rest = ball.GetNode().Position().y;
    GetParam().takeAway(below);
    RunSeconds(0.3);
    EXPECT_LT(ball.GetNode().Position().y, rest - 0.2f);
}

// "Deactivated" and "BodyDeactivated" do the same thing to the object; they differ in what it is,
// a bare static collider or a slab with a body.
INSTANTIATE_TEST_SUITE_P(
    Ways, TakenSupportTest,
    ::testing::Values(SupportCase{"Deactivated", [](GameObject& g) { g.SetActive(false); }},
                      SupportCase{
                          "ColliderDisabled",
                          [](GameObject& g) { g.GetComponent<BoxCollider>()->SetEnabled(false); }},
                      SupportCase{"Destroyed", [](GameObject& g) { Destroy(g); }},
                      SupportCase{"BodyDeactivated", [](GameObject& g) { g.SetActive(false); }}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(PhysicsLifecycleTest, DeactivatedBodyLeavesTheWorldWithItsColliders) {
    GameObject& ball = Ball({0, 5, 0});
    RunSeconds(0.2);
    const float height = ball.GetNode().Position().y;
    ball.SetActive(false);
    EXPECT_EQ(physics.BodyCount(), 0);
    EXPECT_EQ(physics.ColliderCount(), 0);
    RunSeconds(0.5);
    EXPECT_EQ(ball.GetNode().Position().y, height);
    ball.SetActive(true);
    RunSeconds(0.2);
    EXPECT_LT(ball.GetNode().Position().y, height);
}

// A way for a trigger zone to leave and, where possible, to return. PrintTo lets GoogleTest show a
// failing case by its name.
struct LeaveCase {
    friend void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    std::function<void(GameObject& zone)> leave;
    std::function<void(GameObject& zone)> comeBack;  // empty when the zone is gone for good
};

class LeaveTest : public PhysicsLifecycleTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveTest, ColliderThatLeavesSendsNoEndAndBeginsAgainOnReturn) {
    GameObject& zone = scene.CreateObject("Zone");
    zone.tag = "Zone";
    zone.AddComponent<BoxCollider>().SetIsTrigger(true);
    // The ball stays inside the zone throughout, so whatever begins or stops is caused by the zone
    // and not by the ball's motion.
    GameObject& ball = Drifter({0, 0, 0}, {}, "Ball");
    ball.AddComponent<ContactLog>();
    RunSeconds(0.2);
    ASSERT_EQ(Log(ball).Count("enter"), 1);

    GetParam().leave(zone);
    RunSeconds(0.5);
    EXPECT_EQ(Log(ball).Count("exit"), 0);
    // Taken after the zone has been gone for a while; from here on the number must stand still
    // until the zone returns.
    const int stays = Log(ball).Count("stay");
    RunSeconds(0.2);
    EXPECT_EQ(Log(ball).Count("stay"), stays);
    if (!GetParam().comeBack) return;

    GetParam().comeBack(zone);
    RunSeconds(0.2);
    // The pair was forgotten when the zone left, so the return counts as a new begin although the
    // ball never moved out: one enter before, two now.
    EXPECT_EQ(Log(ball).Count("enter"), 2);
    EXPECT_GT(Log(ball).Count("stay"), stays);
    EXPECT_FALSE(Log(ball).SawGone());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeaveTest,
    ::testing::Values(LeaveCase{
                          "Disabled",
                          [](GameObject& z) { z.GetComponent<BoxCollider>()->SetEnabled(false); },
                          [](GameObject& z) { z.GetComponent<BoxCollider>()->SetEnabled(true); }},
                      LeaveCase{"Deactivated", [](GameObject& z) { z.SetActive(false); },
                                [](GameObject& z) { z.SetActive(true); }},
                      LeaveCase{"Destroyed", [](GameObject& z) { Destroy(z); }, nullptr}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(PhysicsLifecycleTest, DestroyedBodyFreesItsShapeAndItsCollidersStayBehindAsStatic) {
    GameObject& ball = Ball({0, 5, 0});
    RunSeconds(0.2);
    // Destroys the component alone. The object and its collider live on, hence no bodies but one
    // collider below.
    Destroy(*ball.GetComponent<RigidBody>());
    RunSeconds(0.1);
    EXPECT_EQ(physics.BodyCount(), 0);
    EXPECT_EQ(physics.ColliderCount(), 1);
    const float height = ball.GetNode().Position().y;
    GameObject& faller = Ball({0, height + 2, 0}, "Faller");
    RunSeconds(2);
    // The faller starts straight above the ball, so it settles on top of it: two radii of 0.5 put
    // its centre one unit higher.
    EXPECT_NEAR(faller.GetNode().Position().y, height + 1, 0.02f);
}

TEST_F(PhysicsLifecycleTest, BodyAddedAboveAStaticColliderTakesItOver) {
    GameObject& crate = scene.CreateObject("Crate");
    crate.GetNode().SetPosition({0, 5, 0});
    crate.AddComponent<BoxCollider>();
    RunSeconds(0.2);
    EXPECT_EQ(crate.GetComponent<BoxCollider>()->AttachedRigidBody(), nullptr);
    RigidBody& body = crate.AddComponent<RigidBody>();
    // The takeover must be visible at once, before any step has run.
    EXPECT_EQ(crate.GetComponent<BoxCollider>()->AttachedRigidBody(), &body);
    Ground();
    RunSeconds(3);
    EXPECT_NEAR(crate.GetNode().Position().y, 0.5f, 0.02f);
    // The crate and the ground. A third would mean that the crate's static collider had stayed
    // behind beside the one now on the body.
    EXPECT_EQ(physics.ColliderCount(), 2);
}

TEST_F(PhysicsLifecycleTest, InstantiatedTemplateKeepsItsFieldsAndTheCopyMovedAfterwards) {
    Template crate("Crate");
    RigidBody& original = crate.Root().AddComponent<RigidBody>();
    original.SetMass(3);
    original.SetDrag(0.5f);
    original.SetConstraints({.freezeRotationY = true});
    crate.Root().AddComponent<BoxCollider>().SetSize({2, 2, 2});
    Ground();

    GameObject& copy = scene.Instantiate(crate);
    // Moved only after its components exist, so the body must follow the node to the new place
    // rather than start where the template stood. The box is 2 high and comes to rest with its
    // centre at 1.
    copy.GetNode().SetPosition({4, 6, 0});  // as a level generator places what it made
    RunSeconds(3);
    const RigidBody& body = *copy.GetComponent<RigidBody>();
    EXPECT_EQ(body.Mass(), 3);
    EXPECT_EQ(body.Drag(), 0.5f);
    EXPECT_TRUE(body.Constraints().freezeRotationY);
    EXPECT_NEAR(copy.GetNode().Position().x, 4, 1e-3f);
    EXPECT_NEAR(copy.GetNode().Position().y, 1, 0.03f);
}

/// Does one thing to the world from inside its first contact hook.
class Meddler : public Behaviour {
    SCURRY_COMPONENT(Meddler)

  public:
    std::function<void(Meddler& self, Collider& other)> action;
    int calls = 0;

    void OnTriggerEnter(Collider& other) override { Act(other); }
    void OnCollisionEnter(const Collision& collision) override { Act(*collision.collider); }

  private:
    void Act(Collider& other) {
        // Counted before the action runs, so a hook set off by the action itself cannot start it
        // again. Later hooks are still counted, which lets the test demand exactly one.
        if (calls++ == 0) action(*this, other);
    }
};

// One change made in the ball's first contact hook, and what must hold two seconds later.
struct MeddleCase {
    friend void PrintTo(const MeddleCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    bool trigger;  // the ground is a trigger
    std::function<void(Meddler& self, Collider& other)> action;
    // Begins the twin sees: its pair with the ground comes after the ball's (higher instance
    // ids), so a ground that left in the ball's hook never reaches it.
    int twinBegins;
    // Either object may be gone by then.
    std::function<void(const Ref<GameObject>& ball, const Ref<GameObject>& ground)> check;
};

class HookMeddlingTest : public PhysicsLifecycleTest,
                         public ::testing::WithParamInterface<MeddleCase> {};

TEST_P(HookMeddlingTest, ChangesMadeInsideAContactHookTakeEffectSafely) {
    GameObject& ground = Ground();
    ground.GetComponent<BoxCollider>()->SetIsTrigger(GetParam().trigger);
    Ref<ContactLog> groundLog = &ground.AddComponent<ContactLog>();
    // Two balls land in the same step; each side's hooks must cope with what the others did.
    GameObject& ball = Ball({0, 1, 0});
    // Held as weak references from here on, because the action may destroy the ball or the ground
    // and a plain reference would then dangle.
    Ref<Meddler> meddler = &ball.AddComponent<Meddler>();
    meddler->action = GetParam().action;
    Ref<ContactLog> ballLog = &ball.AddComponent<ContactLog>();
    // Three units to the side, so the balls never touch each other, but at the same height, so
    // both reach the ground together.
    GameObject& twin = Ball({3, 1, 0}, "Twin");
    Ref<ContactLog> twinLog = &twin.AddComponent<ContactLog>();
    const Ref<GameObject> ballRef = &ball, groundRef = &ground;
    RunSeconds(2);

    if (meddler) {
        EXPECT_EQ(meddler->calls, 1);
    }
    for (const Ref<ContactLog>& log : {groundLog, ballLog, twinLog}) {
        if (log) {
            EXPECT_FALSE(log->SawGone());
        }
    }
    ASSERT_TRUE(twinLog);
    // A trigger ground reports "enter" and a solid one "collision", so the count asked for follows
    // the case.
    EXPECT_EQ(twinLog->Count(GetParam().trigger ? "enter" : "collision"), GetParam().twinBegins);
    GetParam().check(ballRef, groundRef);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, HookMeddlingTest,
    ::testing::Values(
        MeddleCase{"DestroySelf", false, [](Meddler& m, Collider&) { Destroy(m.GetGameObject()); },
                   1,
                   [](const Ref<GameObject>& ball, const Ref<GameObject>&) { EXPECT_FALSE(ball); }},
        MeddleCase{"DestroySelfInTrigger", true,
                   [](Meddler& m, Collider&) { Destroy(m.GetGameObject()); }, 1,
                   [](const Ref<GameObject>& ball, const Ref<GameObject>&) { EXPECT_FALSE(ball); }},
        MeddleCase{"DestroyOther", false,
                   [](Meddler&, Collider& other) { Destroy(other.GetGameObject()); }, 0,
                   [](const Ref<GameObject>& ball, const Ref<GameObject>& ground) {
                       EXPECT_FALSE(ground);
                       EXPECT_LT(ball->GetNode().Position().y, -1);  // nothing under it now
                   }},
        MeddleCase{"DisableOtherCollider", true,
                   [](Meddler&, Collider& other) { other.SetEnabled(false); }, 0,
                   [](const Ref<GameObject>& ball, const Ref<GameObject>& ground) {
                       // The balls were touching the ground when it was disabled, yet a collider
                       // that leaves sends no end to either side.
                       EXPECT_EQ(ground->GetComponent<ContactLog>()->Count("exit"), 0);
                       EXPECT_EQ(ball->GetComponent<ContactLog>()->Count("exit"), 0);
                   }},
        MeddleCase{"BecomeKinematic", false,
                   [](Meddler& m, Collider&) { m.GetComponent<RigidBody>()->SetIsKinematic(true); },
                   1,
                   [](const Ref<GameObject>& ball, const Ref<GameObject>&) {
                       const float y = ball->GetNode().Position().y;
                       // The ball touches the ground with its centre near 0.5 and must freeze
                       // there; the range allows for how deep it was at that step.
                       EXPECT_GT(y, 0.3f);
                       EXPECT_LT(y, 0.6f);
                   }},
        MeddleCase{"DeactivateSelf", true,
                   [](Meddler& m, Collider&) { m.GetGameObject().SetActive(false); }, 1,
                   [](const Ref<GameObject>& ball, const Ref<GameObject>& ground) {
                       EXPECT_FALSE(ball->ActiveSelf());
                       // Asks about the ball alone, since the twin goes on falling through the
                       // trigger and may end its own contact in the usual way.
                       EXPECT_EQ(ground->GetComponent<ContactLog>()->Count("exit", "Ball"), 0);
                   }},
        MeddleCase{"PushSelfUp", false,
                   [](Meddler& m, Collider&) {
                       m.GetComponent<RigidBody>()->AddForce({0, 20, 0}, ForceMode::VelocityChange);
                   },
                   1,
                   [](const Ref<GameObject>& ball, const Ref<GameObject>&) {
                       // Up at 20 units per second: still flying two seconds later.
                       EXPECT_GT(ball->GetNode().Position().y, 10);
                   }}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace scurry::test
