// Bullet's bodies are made side by side, in the order they are made, and a body let go leaves its
// room to the next one.
#include "platform/physics/detail/BodyPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace scurry {
namespace {

// The construction info keeps a pointer to the shape, so the shape is declared before it. Bodies
// live in vectors local to each test, and are therefore let go before the pool is destroyed.
struct PoolFixture : testing::Test {
    btSphereShape shape{0.5f};
    btRigidBody::btRigidBodyConstructionInfo info{1, nullptr, &shape};
    BodyPool pool;

    static std::uintptr_t Address(const BodyPool::Body& body) {
        return reinterpret_cast<std::uintptr_t>(body.get());
    }
};

TEST_F(PoolFixture, BodiesMadeOneAfterAnotherLieAtOneStride) {
    std::vector<BodyPool::Body> bodies;
    for (int i = 0; i < 40; ++i)
        bodies.push_back(pool.Make(info));
    // The subtraction is unsigned: a second body placed below the first would wrap to a huge
    // stride and fail the upper bound.
    const std::uintptr_t stride = Address(bodies[1]) - Address(bodies[0]);
    EXPECT_GE(stride, sizeof(btRigidBody));
    EXPECT_LT(stride, 2 * sizeof(btRigidBody)) << "nothing else between two bodies";
    EXPECT_EQ(Address(bodies[0]) % 16, 0u) << "Bullet's alignment for a body";
    for (std::size_t i = 1; i < bodies.size(); ++i)
        EXPECT_EQ(Address(bodies[i]) - Address(bodies[i - 1]), stride) << "body " << i;
}

TEST_F(PoolFixture, ABodyLetGoIsDestroyedAndItsRoomServesTheNext) {
    std::vector<BodyPool::Body> bodies;
    for (int i = 0; i < 300; ++i)  // more than one chunk
        bodies.push_back(pool.Make(info));
    // Marks the old body. A new Bullet body starts with user index -1, so finding 42 later would
    // mean the old one was handed out again.
    bodies[7]->setUserIndex(42);
    const std::uintptr_t freed = Address(bodies[7]);
    bodies[7].reset();
    const BodyPool::Body next = pool.Make(info);
    EXPECT_EQ(Address(next), freed);
    EXPECT_EQ(next->getUserIndex(), -1) << "made afresh, not the old body";
    EXPECT_EQ(next->getInvMass(), 1.0f);
}

TEST_F(PoolFixture, BodiesMadeAndLetGoOverAndOverTakeNoNewRoom) {
    std::vector<BodyPool::Body> bodies;
    for (int i = 0; i < 50; ++i)
        bodies.push_back(pool.Make(info));
    // Kept as numbers because clear() below destroys the bodies themselves.
    std::vector<std::uintptr_t> first;
    for (const auto& body : bodies)
        first.push_back(Address(body));
    for (int round = 0; round < 20; ++round) {
        // Lets go of all 50 before making more, so the pool never needs room for more than 50 at
        // once.
        bodies.clear();
        for (int i = 0; i < 50; ++i)
            bodies.push_back(pool.Make(info));
    }
    // Only membership is checked: the pool may hand the places back in another order.
    for (const auto& body : bodies)
        EXPECT_NE(std::find(first.begin(), first.end(), Address(body)), first.end());
}

}  // namespace
}  // namespace scurry
