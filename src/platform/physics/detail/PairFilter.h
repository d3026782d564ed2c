// The broadphase test that decides which Bullet objects may form a pair at all.
#pragma once

#include "platform/physics/detail/GridBroadphase.h"

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace scurry {

class PhysicsWorld;

/// Its kinds are the objects' layers.
struct PairFilter final : btOverlapFilterCallback, GridBroadphase::Kinds {
    explicit PairFilter(const PhysicsWorld& physicsWorld) : physics(physicsWorld) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    int KindOf(const btBroadphaseProxy& proxy) const override;
    std::uint32_t PartnersOf(int kind) const override;

    const PhysicsWorld& physics;
};

}  // namespace scurry
