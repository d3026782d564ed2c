// The Bullet objects behind a PhysicsWorld.
#pragma once

#include "platform/physics/detail/BodyPool.h"
#include "platform/physics/detail/CapsuleBoxAlgorithm.h"
#include "platform/physics/detail/ContactTracker.h"
#include "platform/physics/detail/GridBroadphase.h"
#include "platform/physics/detail/IslandWorld.h"
#include "platform/physics/detail/NeighbourPairCache.h"
#include "platform/physics/detail/PairFilter.h"
#include "platform/physics/detail/SolidDispatcher.h"

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace scurry {

struct BulletWorld {
    explicit BulletWorld(const PhysicsWorld& physics);
    ~BulletWorld();

    /// Wakes the bodies paired with `object`, which is about to leave or jump away: what rested on
    /// it falls.
    void WakePartners(btCollisionObject& object);

    BodyPool bodies;  // first, so that it goes last
    btDefaultCollisionConfiguration configuration;
    CapsuleBoxAlgorithm::CreateFunc capsuleBox{false};
    CapsuleBoxAlgorithm::CreateFunc boxCapsule{true};
    SolidDispatcher dispatcher{&configuration};
    NeighbourPairCache pairs;
    GridBroadphase broadphase{pairs, 3.0f};  // cubes of 3 m measured best in play
    btSequentialImpulseConstraintSolver solver;
    IslandWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;
    ContactTracker contacts;
    std::vector<Touch> touches;  // scratch for each step's contacts
    // Shapes replaced while a compound may still point at them; freed once the compounds are
    // rebuilt.
    std::vector<std::unique_ptr<btCollisionShape>> retiredShapes;
};

}  // namespace scurry
