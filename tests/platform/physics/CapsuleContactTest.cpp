// Capsules against boxes: the contacts the ground gives the crowd's and the ragdolls' capsules.
#include "PhysicsTest.h"
#include "platform/physics/CapsuleCollider.h"

#include <cmath>

namespace scurry::test {
namespace {

class CapsuleContactTest : public PhysicsTest {
  protected:
    /// A dynamic capsule of radius 0.2 and height 1, lying along X or standing along Y.
    RigidBody& Capsule(const Vec3& position, int axis) {
        GameObject& object = scene.CreateObject("Capsule");
        object.GetNode().SetPosition(position);
        auto& capsule = object.AddComponent<CapsuleCollider>();
        capsule.SetRadius(0.2f);
        capsule.SetHeight(1);
        capsule.SetAxis(axis);
        return object.AddComponent<RigidBody>();
    }
};

TEST_F(CapsuleContactTest, ALyingCapsuleFallsOntoTheGroundAndRestsLevelOnIt) {
    Ground();
    RigidBody& body = Capsule({0, 1, 0}, 0);
    RunSeconds(4);
    EXPECT_NEAR(body.Position().y, 0.2f, 0.01f);
    // Level: its axis still runs along X, not tipped over one end.
    const Vec3 axis = body.Rotation() * Vec3(1, 0, 0);
    EXPECT_NEAR(std::abs(axis.x), 1, 1e-3f);
    EXPECT_TRUE(body.IsSleeping());
}

TEST_F(CapsuleContactTest, AStandingCapsuleRestsOnItsRoundEnd) {
    Ground(2);
    RigidBody& body = Capsule({0, 4, 0}, 1);
    body.SetConstraints({.freezeRotationX = true, .freezeRotationZ = true});
    RunSeconds(3);
    EXPECT_NEAR(body.Position().y, 2.5f, 0.01f);
}

TEST_F(CapsuleContactTest, ACapsuleSunkIntoTheGroundIsPushedOutUpwards) {
    Ground();
    // Its whole segment 0.3 below the top face, nearer to it than to any other face.
    RigidBody& body = Capsule({0, -0.3f, 0}, 0);
    RunSeconds(2);
    EXPECT_NEAR(body.Position().y, 0.2f, 0.02f);
    EXPECT_NEAR(body.Position().x, 0, 0.05f);
    EXPECT_NEAR(body.Position().z, 0, 0.05f);
}

TEST_F(CapsuleContactTest, ACapsuleRollingOffABoxEdgeFallsPastIt) {
    // A box 1 wide: a capsule lying across Z on its top rolls towards +X and drops off the edge.
    GameObject& block = scene.CreateObject("Block");
    block.GetNode().SetPosition({0, 0.5f, 0});
    block.AddComponent<BoxCollider>().SetSize({1, 1, 4});
    RigidBody& body = Capsule({0, 1.2f, 0}, 2);
    body.SetVelocity({2, 0, 0});
    RunSeconds(2);
    EXPECT_GT(body.Position().x, 0.7f);
    EXPECT_LT(body.Position().y, 0.5f);
}

}  // namespace
}  // namespace scurry::test
