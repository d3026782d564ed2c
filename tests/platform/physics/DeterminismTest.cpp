#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace scurry {
namespace {

// A pile of balls dropped from places drawn from `seed`, run for three seconds; the result is a
// hash of every ball's final position, bit for bit.
std::uint64_t PileHash(std::uint64_t seed) {
    Random::Seed(seed);
    World world;
    Scene& scene = world.ActiveScene();
    GameObject& ground = scene.CreateObject("Ground");
    ground.GetNode().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().SetSize({20, 1, 20});
    std::vector<Node*> balls;
    for (int i = 0; i < 40; ++i) {
        GameObject& ball = scene.CreateObject("Ball");
        ball.GetNode().SetPosition(
            {Random::Range(-2.0f, 2.0f), Random::Range(1.0f, 8.0f), Random::Range(-2.0f, 2.0f)});
        ball.AddComponent<RigidBody>();
        ball.AddComponent<SphereCollider>();
        balls.push_back(&ball.GetNode());
    }
    for (int frame = 0; frame < 180; ++frame)
        world.Frame(1.0 / 60);

    std::uint64_t hash = 1469598103934665603ull;  // FNV-1a over the raw bytes
    for (Node* ball : balls) {
        Vec3 p = ball->Position();
        unsigned char bytes[sizeof p];
        std::memcpy(bytes, &p, sizeof p);
        for (unsigned char b : bytes)
            hash = (hash ^ b) * 1099511628211ull;
    }
    return hash;
}

TEST(DeterminismTest, TheSameSeedGivesTheSamePileBitForBit) {
    EXPECT_EQ(PileHash(5), PileHash(5));
    EXPECT_NE(PileHash(5), PileHash(6)) << "the hash does see the positions";
}

}  // namespace
}  // namespace scurry
