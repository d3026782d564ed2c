#include "platform/physics/detail/BulletWorld.h"

namespace scurry {

BulletWorld::BulletWorld(const PhysicsWorld& physics) : filter(physics) {
    dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                           &capsuleBox);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE,
                                           &boxCapsule);
    world.getPairCache()->setOverlapFilterCallback(&filter);
    broadphase.SetKinds(&filter);
    // Objects that neither moved nor woke keep their bounds; static colliders that move update
    // theirs when they are placed.
    world.setForceUpdateAllAabbs(false);
    // Seven solver passes instead of Bullet's ten: thrown ragdolls cost 6.5 % less a step, and
    // resting ones still fall asleep as soon (all 500 bones of the physics benchmark within its
    // 8 s settle, as with ten; eight and six each left a ragdoll or two awake there).
    world.getSolverInfo().m_numIterations = 7;
    // A body at rest sleeps after 0.4 s instead of Bullet's 2 s, as in the engines our designers
    // know: the hits of a level leave dozens of ragdolls lying about, each simulated until it
    // sleeps. Bullet keeps this time for the whole program.
    gDeactivationTime = 0.4f;
}

BulletWorld::~BulletWorld() {
    world.getPairCache()->setOverlapFilterCallback(nullptr);
}

void BulletWorld::WakePartners(btCollisionObject& object) {
    if (btBroadphaseProxy* proxy = object.getBroadphaseHandle())
        for (btBroadphaseProxy* partner : pairs.Partners(proxy))
            // Not forced: static colliders stay as they are.
            static_cast<btCollisionObject*>(partner->m_clientObject)->activate();
}

}  // namespace scurry
