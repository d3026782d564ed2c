// The physics reads node poses its own way; they must be the node's own, bit for bit, or bodies
// would see a move that nobody made.
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/physics/detail/NodePose.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace scurry {
namespace {

TEST(NodePoseTest, ReadsTheSameWorldPoseAsTheNodeBitForBit) {
    World world;
    Scene& scene = world.ActiveScene();
    Node* parent = nullptr;
    std::vector<Node*> chain;
    for (int i = 0; i < 6; ++i) {
        Node& node = scene.CreateObject("Bone", parent).GetNode();
        node.SetLocalPosition({0.3f * i - 0.7f, 1.1f, -0.45f * i});
        node.SetLocalRotation(EulerToQuat({17.0f * i, -31.0f + 9 * i, 53.0f}));
        node.SetLocalScale({1 + 0.1f * i, 0.9f, 1.3f - 0.05f * i});
        chain.push_back(&node);
        parent = &node;
    }
    for (const Node* node : chain) {
        const Pose pose = ReadPose(*node);
        const Vec3 position = node->Position();
        const Quat rotation = node->Rotation();
        EXPECT_EQ(std::memcmp(&pose.position, &position, sizeof position), 0);
        EXPECT_EQ(std::memcmp(&pose.rotation, &rotation, sizeof rotation), 0);
    }
}

}  // namespace
}  // namespace scurry
