#include "platform/physics/detail/BulletWorld.h"

namespace scurry {

BulletWorld::BulletWorld(const PhysicsWorld& physics) : filter(physics) {
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Objects that neither moved nor woke keep their bounds; static colliders that move update
    // theirs when they are placed.
    world.setForceUpdateAllAabbs(false);
}

BulletWorld::~BulletWorld() {
    world.getPairCache()->setOverlapFilterCallback(nullptr);
}

}  // namespace scurry
