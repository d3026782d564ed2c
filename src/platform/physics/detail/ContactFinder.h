// Reads the touching pairs of colliders out of Bullet's contact manifolds after a step.
#pragma once

#include "platform/physics/detail/ContactTracker.h"

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

#include <vector>

namespace scurry {

/// World units: shapes this close count as touching, so that a body resting on the ground, which
/// the solver keeps a hair above it or in it, touches it steadily.
constexpr float kContactOffset = 0.01f;

/// Every pair of solid colliders that touches and sends hooks (one of them moves with a dynamic
/// body), from the contact points of the step just taken. `touches` is emptied first.
void FindTouches(btCollisionDispatcher& dispatcher, std::vector<Touch>& touches);

/// Appends every pair of a trigger and a collider that overlap now and send hooks (a body on
/// either side), testing the broadphase's pairs that hold a trigger.
void FindTriggerTouches(btOverlappingPairCache& pairs, std::vector<Touch>& touches);

/// A new solid pair's contact points and the velocities its bodies met with.
void ReadContacts(btCollisionDispatcher& dispatcher, const Touch& touch, ContactEvent& event);

}  // namespace scurry
