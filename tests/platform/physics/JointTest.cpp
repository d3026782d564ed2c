#include "PhysicsTest.h"

#include "platform/core/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/HingeJoint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace scurry::test {
namespace {

class JointTest : public PhysicsTest {
  protected:
    static constexpr int kBoneLayer = 10;

    /// A chain of bones lying along +X, each the child node of the one before, each joined to
    /// it at their shared end. The bodies are made children first, so that the simulation has to
    /// sort out which node to write first.
    std::vector<GameObject*> Chain(int count, const Vec3& start) {
        physics.Layers().SetLayerCollision(kBoneLayer, kBoneLayer, false);
        std::vector<GameObject*> bones;
        for (int i = 0; i < count; ++i) {
            Node* parent = bones.empty() ? nullptr : &bones.back()->GetNode();
            GameObject& bone = scene.CreateObject("Bone" + std::to_string(i), parent);
            bone.layer = kBoneLayer;
            if (parent) {
                bone.GetNode().SetLocalPosition({0.5f, 0, 0});
            } else {
                bone.GetNode().SetPosition(start);
            }
            bones.push_back(&bone);
        }
        for (auto bone = bones.rbegin(); bone != bones.rend(); ++bone) {
            (*bone)->AddComponent<RigidBody>();
            auto& capsule = (*bone)->AddComponent<CapsuleCollider>();
            capsule.SetRadius(0.1f);
            capsule.SetHeight(0.5f);
            capsule.SetAxis(0);
        }
        for (std::size_t i = 1; i < bones.size(); ++i) {
            auto& joint = bones[i]->AddComponent<CharacterJoint>();
            joint.SetAnchor({-0.25f, 0, 0});
            joint.SetConnectedBody(bones[i - 1]->GetComponent<RigidBody>());
        }
        return bones;
    }

    /// A box hanging from the world by its centre on a joint that turns about local axis `axis`.
    GameObject& Hanging(Joint*& joint, bool hinge) {
        GameObject& box = scene.CreateObject("Box");
        box.GetNode().SetPosition({0, 5, 0});
        box.AddComponent<RigidBody>().SetUseGravity(false);
        box.AddComponent<BoxCollider>().SetSize({1, 0.5f, 0.25f});
        joint = hinge ? static_cast<Joint*>(&box.AddComponent<HingeJoint>())
                      : &box.AddComponent<CharacterJoint>();
        return box;
    }

    /// The body's turn in degrees about world axis `axis` (0 = X, 1 = Y, 2 = Z), for a rotation
    /// about that axis alone.
    static float TurnAbout(const Quat& q, int axis) {
        return 2 * std::atan2(q[axis], q.w) * kRadToDeg;
    }
};

TEST_F(JointTest, ChainOfTenBonesFallsOntoTheGroundAndStaysConnected) {
    Ground();
    std::vector<GameObject*> bones = Chain(10, {0, 3, 0});
    EXPECT_EQ(physics.JointCount(), 9);
    // Give it a twist so that the joints work for their keep.
    bones.front()->GetComponent<RigidBody>()->SetAngularVelocity({3, 0, 5});
    RunSeconds(4);

    for (std::size_t i = 1; i < bones.size(); ++i) {
        const auto& joint = *bones[i]->GetComponent<CharacterJoint>();
        EXPECT_TRUE(joint.IsLinked());
        const Vec3 own = bones[i]->GetNode().TransformPoint(joint.Anchor());
        const Vec3 other = bones[i - 1]->GetNode().TransformPoint(joint.ConnectedAnchor());
        EXPECT_LT(glm::length(own - other), 0.03f) << "bone " << i;
    }
    for (GameObject* bone : bones) {
        const float y = bone->GetNode().Position().y;
        EXPECT_GT(y, 0.05f) << bone->name;
        EXPECT_LT(y, 0.3f) << bone->name;
    }
}

TEST_F(JointTest, AChainFallingPastTheFallLimitEndsAsleepInOnePiece) {
    physics.SetFallLimit(-10);
    std::vector<GameObject*> bones = Chain(10, {0, 3, 0});
    bones.front()->GetComponent<RigidBody>()->SetAngularVelocity({3, 0, 5});
    RunSeconds(4);
    float lowest = 0;
    for (GameObject* bone : bones) {
        EXPECT_TRUE(bone->GetComponent<RigidBody>()->IsSleeping()) << bone->name;
        const float y = bone->GetNode().Position().y;
        EXPECT_LT(y, -7) << bone->name;  // stopped together, not left hanging higher up
        lowest = std::min(lowest, y);
    }
    EXPECT_LT(lowest, -10);
    EXPECT_GT(lowest, -10.5f);
    for (std::size_t i = 1; i < bones.size(); ++i) {
        const auto& joint = *bones[i]->GetComponent<CharacterJoint>();
        const Vec3 own = bones[i]->GetNode().TransformPoint(joint.Anchor());
        const Vec3 other = bones[i - 1]->GetNode().TransformPoint(joint.ConnectedAnchor());
        EXPECT_LT(glm::length(own - other), 0.05f) << "bone " << i;
    }
}

TEST_F(JointTest, JointUnlinksWhileItsBoneIsInactiveAndRelinksToItsFirstRestPose) {
    std::vector<GameObject*> bones = Chain(2, {0, 3, 0});
    for (GameObject* bone : bones)
        bone->GetComponent<RigidBody>()->SetUseGravity(false);
    auto& joint = *bones[1]->GetComponent<CharacterJoint>();
    EXPECT_EQ(physics.JointCount(), 1);
    bones[1]->SetActive(false);
    EXPECT_EQ(physics.JointCount(), 0);
    EXPECT_FALSE(joint.IsLinked());

    // Bent far past its 40° swing limit while away: back in, the joint pulls it towards rest.
    bones[1]->GetNode().SetLocalRotation(AngleAxis(90, WorldForward()));
    bones[1]->SetActive(true);
    EXPECT_EQ(physics.JointCount(), 1);
    RunSeconds(1);
    EXPECT_LT(Angle(bones[1]->GetNode().LocalRotation(), Quat(1, 0, 0, 0)), 50);
    EXPECT_NEAR(joint.ConnectedAnchor().x, 0.25f, 1e-5f);
}

TEST_F(JointTest, BoneWhoseParentBodyIsDestroyedHangsFromTheWorldWhereItIs) {
    std::vector<GameObject*> bones = Chain(2, {0, 3, 0});
    for (GameObject* bone : bones)
        bone->GetComponent<RigidBody>()->SetUseGravity(false);
    RunSeconds(0.1);
    const Vec3 before = bones[1]->GetNode().Position();
    Destroy(*bones[0]->GetComponent<RigidBody>());
    RunSeconds(0.5);
    const auto& joint = *bones[1]->GetComponent<CharacterJoint>();
    EXPECT_EQ(physics.JointCount(), 1);
    EXPECT_EQ(joint.ConnectedBody(), nullptr);
    EXPECT_LT(glm::length(bones[1]->GetNode().Position() - before), 0.01f);
}

struct LimitCase {
    friend void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

    const char* name;
    bool hinge;
    int axis;    // world axis of the spin
    float spin;  // radians per second
    float low;   // degrees: the turn about that axis stays within [low, high]
    float high;
};

class JointLimitTest : public JointTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(JointLimitTest, SpinStopsAtTheLimit) {
    const LimitCase& c = GetParam();
    Joint* joint = nullptr;
    GameObject& box = Hanging(joint, c.hinge);
    if (c.hinge) {
        joint->SetAxis({0, 0, 1});
        auto& hinge = static_cast<HingeJoint&>(*joint);
        hinge.SetLimits(-30, 60);
        hinge.SetUseLimits(true);
    } else {
        auto& character = static_cast<CharacterJoint&>(*joint);
        character.SetAxis({1, 0, 0});
        character.SetSwingAxis({0, 1, 0});
        character.SetTwistLimits(-20, 70);
        character.SetSwingLimits(40, 25);
    }
    RunSteps(1);
    Vec3 spin(0);
    spin[c.axis] = c.spin;
    box.GetComponent<RigidBody>()->SetAngularVelocity(spin);
    // Nothing damps the spin: the body may bounce between the limits, but never past them.
    float lowest = 0, highest = 0;
    for (int frame = 0; frame < 90; ++frame) {
        world.Frame(1.0 / 60);
        const float turn = TurnAbout(box.GetNode().Rotation(), c.axis);
        lowest = std::min(lowest, turn);
        highest = std::max(highest, turn);
        EXPECT_NEAR(box.GetNode().Position().y, 5, 0.01f);
    }
    EXPECT_GT(lowest, c.low - 4);
    EXPECT_LT(highest, c.high + 4);
    EXPECT_NEAR(c.spin > 0 ? highest : lowest, c.spin > 0 ? c.high : c.low, 4);
}

INSTANTIATE_TEST_SUITE_P(Limits, JointLimitTest,
                         ::testing::Values(LimitCase{"HingeMax", true, 2, 4, -30, 60},
                                           LimitCase{"HingeMin", true, 2, -4, -30, 60},
                                           LimitCase{"TwistHigh", false, 0, 4, -20, 70},
                                           LimitCase{"TwistLow", false, 0, -4, -20, 70},
                                           LimitCase{"Swing1", false, 1, 4, -40, 40},
                                           LimitCase{"Swing2", false, 2, -4, -25, 25}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(JointTest, UnlimitedHingeTurnsFreely) {
    Joint* joint = nullptr;
    GameObject& box = Hanging(joint, true);
    joint->SetAxis({0, 0, 1});
    RunSteps(1);
    box.GetComponent<RigidBody>()->SetAngularVelocity({1, 0, 3});
    RunSteps(25);
    // Only the turn about the hinge axis survives: 3 rad/s for half a second.
    EXPECT_NEAR(TurnAbout(box.GetNode().Rotation(), 2), 1.5f * kRadToDeg, 3);
}

TEST_F(JointTest, ABoneLetGoByTheFigureHangsFromTheBoneStillCarried) {
    // Both bones carried kinematically with no colliders, as the bones of an animated figure are;
    // then the lower one goes limp while the upper one is carried on.
    GameObject& parent = scene.CreateObject("Parent");
    parent.GetNode().SetPosition({0, 5, 0});
    RigidBody& parentBody = parent.AddComponent<RigidBody>();
    parentBody.SetIsKinematic(true);
    GameObject& child = scene.CreateObject("Child");
    child.GetNode().SetPosition({0, 4.5f, 0});
    RigidBody& childBody = child.AddComponent<RigidBody>();
    childBody.SetIsKinematic(true);
    childBody.SetUseGravity(false);
    child.AddComponent<CharacterJoint>().SetConnectedBody(&parentBody);
    auto carry = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            parent.GetNode().Translate({0.04f, 0, 0}, Space::World);
            child.GetNode().Translate({childBody.IsKinematic() ? 0.04f : 0.0f, 0, 0}, Space::World);
            RunSteps(1);
        }
    };
    carry(5);
    childBody.SetIsKinematic(false);
    carry(1);
    EXPECT_NEAR(parentBody.Velocity().x, 2, 1e-3f) << "the carried bone keeps its pace";
    carry(19);
    const Vec3 gap = child.GetNode().Position() - parent.GetNode().Position();
    EXPECT_NEAR(glm::length(gap), 0.5f, 0.02f);
    EXPECT_NEAR(childBody.Velocity().x, 2, 0.05f);
}

TEST_F(JointTest, JointWithoutBodyIsReported) {
    LogCapture log;
    GameObject& loose = scene.CreateObject("Loose");
    auto& joint = loose.AddComponent<HingeJoint>();
    RunSteps(1);
    EXPECT_TRUE(log.Contains("HingeJoint on 'Loose' has no RigidBody"));
    EXPECT_FALSE(joint.IsLinked());
}

}  // namespace
}  // namespace scurry::test
