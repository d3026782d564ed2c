// The broadphase test that decides which Bullet objects may form a pair at all.
#pragma once

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace scurry {

class PhysicsWorld;

struct PairFilter final : btOverlapFilterCallback {
    explicit PairFilter(const PhysicsWorld& physicsWorld) : physics(physicsWorld) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

    const PhysicsWorld& physics;
};

}  // namespace scurry
