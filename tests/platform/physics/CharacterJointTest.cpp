// A ragdoll's ball joint held against its limits, a whole ragdoll dropped and one thrown.
#include "PhysicsTest.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace scurry::test {
namespace {

class CharacterJointTest : public PhysicsTest {
  protected:
    static constexpr int kBoneLayer = 10;

    /// The bone's rotation from its parent's, in the parent's frame: both start unturned.
    static Quat Bend(const GameObject& parent, const GameObject& bone) {
        return glm::inverse(parent.GetNode().Rotation()) * bone.GetNode().Rotation();
    }

    /// Degrees the bone turns about the joint axis `axis` (unit), the swing taken off.
    static float Twist(const Quat& bend, const Vec3& axis) {
        return 2 * std::atan2(glm::dot(Vec3(bend.x, bend.y, bend.z), axis), bend.w) * kRadToDeg;
    }

    /// Degrees between the joint axis `axis` (unit) and where the bend takes it.
    static float Swing(const Quat& bend, const Vec3& axis) {
        return std::acos(std::clamp(glm::dot(bend * axis, axis), -1.0f, 1.0f)) * kRadToDeg;
    }

    /// Two boxes floating end to end along X, the second joined to the first where they meet.
    CharacterJoint& Pair(GameObject*& parent, GameObject*& bone) {
        physics.Layers().SetLayerCollision(kBoneLayer, kBoneLayer, false);
        parent = &Box("Parent", {0, 5, 0});
        bone = &Box("Bone", {1, 5, 0});
        auto& joint = bone->AddComponent<CharacterJoint>();
        joint.SetAnchor({-0.5f, 0, 0});
        joint.SetConnectedBody(parent->GetComponent<RigidBody>());
        return joint;
    }

    GameObject& Box(const std::string& name, const Vec3& position) {
        GameObject& box = scene.CreateObject(name);
        box.layer = kBoneLayer;
        box.GetNode().SetPosition(position);
        box.AddComponent<RigidBody>().SetUseGravity(false);
        box.AddComponent<BoxCollider>().SetSize({1, 0.3f, 0.3f});
        return box;
    }

    /// The benchmark's ten-bone figure: hips, spine, chest, head, two arms of two bones each and
    /// two legs, each bone on a joint with the default limits.
    std::vector<GameObject*> Ragdoll(const Vec3& position) {
        struct Shape {
            int parent;
            Vec3 offset;
            int axis;
            float length;
        };
        static const Shape kShapes[] = {
            {-1, {0, 0, 0}, 0, 0.3f},          {0, {0, 0.25f, 0}, 1, 0.25f},
            {1, {0, 0.25f, 0}, 0, 0.35f},      {2, {0, 0.3f, 0}, 1, 0.25f},
            {2, {-0.3f, 0.05f, 0}, 0, 0.3f},   {4, {-0.3f, 0, 0}, 0, 0.3f},
            {2, {0.3f, 0.05f, 0}, 0, 0.3f},    {6, {0.3f, 0, 0}, 0, 0.3f},
            {0, {-0.12f, -0.4f, 0}, 1, 0.45f}, {0, {0.12f, -0.4f, 0}, 1, 0.45f},
        };
        physics.Layers().SetLayerCollision(kBoneLayer, kBoneLayer, false);
        std::vector<GameObject*> bones;
        for (const Shape& shape : kShapes) {
            Node* parent = shape.parent < 0 ? nullptr : &bones[shape.parent]->GetNode();
            GameObject& bone = scene.CreateObject("Bone" + std::to_string(bones.size()), parent);
            bone.layer = kBoneLayer;
            if (parent) {
                bone.GetNode().SetLocalPosition(shape.offset);
            } else {
                bone.GetNode().SetPosition(position);
            }
            bone.AddComponent<RigidBody>();
            auto& capsule = bone.AddComponent<CapsuleCollider>();
            capsule.SetRadius(0.07f);
            capsule.SetHeight(shape.length);
            capsule.SetAxis(shape.axis);
            if (parent)
                bone.AddComponent<CharacterJoint>().SetConnectedBody(
                    bones[shape.parent]->GetComponent<RigidBody>());
            bones.push_back(&bone);
        }
        return bones;
    }

    /// The largest gap between a joint's point on its bone and on the bone's parent.
    static float WidestGap(const std::vector<GameObject*>& bones) {
        float widest = 0;
        for (const GameObject* bone : bones) {
            const auto* joint = bone->GetComponent<CharacterJoint>();
            if (!joint || !joint->ConnectedBody()) continue;
            const Vec3 own = bone->GetNode().TransformPoint(joint->Anchor());
            const Vec3 other =
                joint->ConnectedBody()->GetNode().TransformPoint(joint->ConnectedAnchor());
            widest = std::max(widest, glm::length(own - other));
        }
        return widest;
    }
};

enum class Measure { Twist, Swing };

struct HoldCase {
    friend void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }

    const char* name;
    Vec3 axis;       // the joint's, in both bodies' frames
    Vec3 swingAxis;  // swing 1 turns about it, swing 2 about axis × swingAxis
    Vec2 twist;      // degrees: low, high
    Vec2 swing;      // degrees: swing 1, swing 2
    Vec3 push;       // world axis the bone is turned about against its parent
    Measure measure;
    float edge;  // degrees: the twist or the swing it is held at
};

class CharacterJointHoldTest : public CharacterJointTest,
                               public ::testing::WithParamInterface<HoldCase> {};

// The bone is driven into the limit step after step and its parent the other way: the limit
// lets it in no further than its edge, and holds it no shallower than where the limit eases in.
TEST_P(CharacterJointHoldTest, ABonePushedPastALimitIsHeldAtIt) {
    const HoldCase& c = GetParam();
    GameObject *parent = nullptr, *bone = nullptr;
    CharacterJoint& joint = Pair(parent, bone);
    joint.SetAxis(c.axis);
    joint.SetSwingAxis(c.swingAxis);
    joint.SetTwistLimits(c.twist[0], c.twist[1]);
    joint.SetSwingLimits(c.swing[0], c.swing[1]);
    RunSteps(1);
    const Vec3 axis = glm::normalize(c.axis);
    float least = 1e9f, most = -1e9f;
    for (int frame = 0; frame < 120; ++frame) {
        bone->GetComponent<RigidBody>()->SetAngularVelocity(2.0f * c.push);
        parent->GetComponent<RigidBody>()->SetAngularVelocity(-2.0f * c.push);
        world.Frame(1.0 / 60);
        if (frame < 60) continue;
        const Quat bend = Bend(*parent, *bone);
        const float angle = c.measure == Measure::Twist ? Twist(bend, axis) : Swing(bend, axis);
        least = std::min(least, angle);
        most = std::max(most, angle);
    }
    // The limit eases in over the last tenth of a swing span, or of half the twist range.
    const float easing =
        0.1f * (c.measure == Measure::Twist ? 0.5f * (c.twist[1] - c.twist[0]) : std::abs(c.edge));
    // Pushed towards the high twist limit or out of the cone, the angle grows; else it shrinks.
    const bool growing = c.measure == Measure::Swing || c.edge == c.twist[1];
    const float beyond = growing ? most - c.edge : c.edge - least;
    const float within = growing ? c.edge - least : most - c.edge;
    EXPECT_LT(beyond, 2) << "turned past the limit, between " << least << " and " << most;
    EXPECT_LT(within, easing + 2) << "held short of the limit, between " << least << " and "
                                  << most;
    EXPECT_LT(WidestGap({parent, bone}), 0.01f);
}

constexpr Vec3 kX{1, 0, 0}, kY{0, 1, 0}, kZ{0, 0, 1};
constexpr Measure kTwist = Measure::Twist, kSwing = Measure::Swing;

INSTANTIATE_TEST_SUITE_P(
    Limits, CharacterJointHoldTest,
    ::testing::Values(HoldCase{"TwistHigh", kX, kY, {-20, 70}, {40, 25}, kX, kTwist, 70},
                      HoldCase{"TwistLow", kX, kY, {-20, 70}, {40, 25}, -kX, kTwist, -20},
                      // A range that leaves out the rest pose: the bone is turned into it at once.
                      HoldCase{"TwistAboveRestHigh", kX, kY, {15, 60}, {40, 25}, kX, kTwist, 60},
                      HoldCase{"TwistAboveRestLow", kX, kY, {15, 60}, {40, 25}, -kX, kTwist, 15},
                      HoldCase{"Swing1Up", kX, kY, {-20, 70}, {40, 25}, kY, kSwing, 40},
                      HoldCase{"Swing1Down", kX, kY, {-20, 70}, {40, 25}, -kY, kSwing, 40},
                      HoldCase{"Swing2Forward", kX, kY, {-20, 70}, {40, 25}, kZ, kSwing, 25},
                      HoldCase{"Swing2Back", kX, kY, {-20, 70}, {40, 25}, -kZ, kSwing, 25},
                      // The swing axis along Z: the spans change places.
                      HoldCase{"SwingAxisAlongZ", kX, kZ, {-20, 70}, {40, 25}, kY, kSwing, 25},
                      // The joint axis along Y, square to the line between the boxes.
                      HoldCase{"AxisAlongYTwist", kY, kX, {-30, 10}, {40, 25}, -kY, kTwist, -30},
                      HoldCase{"AxisAlongYSwing2", kY, kX, {-30, 10}, {40, 25}, kZ, kSwing, 25}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct DropCase {
    friend void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

    const char* name;
    float degrees;  // the ragdoll's turn as it is dropped
    Vec3 axis;
};

class CharacterJointDropTest : public CharacterJointTest,
                               public ::testing::WithParamInterface<DropCase> {};

TEST_P(CharacterJointDropTest, ARagdollDroppedOnTheGroundComesToRestAndFallsAsleep) {
    const DropCase& c = GetParam();
    Ground();
    const std::vector<GameObject*> bones = Ragdoll({0, 1.5f, 0});
    bones[0]->GetNode().SetRotation(AngleAxis(c.degrees, c.axis));
    RunSeconds(8);
    for (const GameObject* bone : bones) {
        EXPECT_TRUE(bone->GetComponent<RigidBody>()->IsSleeping()) << bone->name;
        EXPECT_LT(bone->GetNode().Position().y, 0.1f) << bone->name << " is not lying down";
    }
    EXPECT_LT(WidestGap(bones), 0.02f);
}

INSTANTIATE_TEST_SUITE_P(
    Drops, CharacterJointDropTest,
    ::testing::Values(
        // Upright and flat, it lands balanced on both legs: only rounding tips it over.
        DropCase{"Upright", 0, kX}, DropCase{"LeaningForward", 10, kX},
        DropCase{"LeaningSideways", 25, kZ}, DropCase{"FaceDown", 90, kX},
        DropCase{"HeadFirst", 160, glm::normalize(Vec3(1, 0, 1))}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(CharacterJointTest, AHardThrownRagdollHoldsTogetherAndComesToRest) {
    Ground();
    const std::vector<GameObject*> bones = Ragdoll({0, 1.5f, 0});
    RunSteps(1);
    // Flung up and away with its hips set spinning: the joints haul the limbs round after them.
    for (GameObject* bone : bones)
        bone->GetComponent<RigidBody>()->AddForce({0, 8, 4}, ForceMode::VelocityChange);
    bones[0]->GetComponent<RigidBody>()->SetAngularVelocity({15, 0, 25});
    float widest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        world.Frame(1.0 / 60);
        widest = std::max(widest, WidestGap(bones));
    }
    EXPECT_LT(widest, 0.02f) << "in flight";
    RunSeconds(6);
    EXPECT_LT(WidestGap(bones), 0.02f) << "at rest";
    for (const GameObject* bone : bones)
        EXPECT_TRUE(bone->GetComponent<RigidBody>()->IsSleeping()) << bone->name;
}

}  // namespace
}  // namespace scurry::test
