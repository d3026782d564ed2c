// Reads the touching pairs of colliders out of Bullet's contact manifolds after a step.
#pragma once

#include "platform/physics/detail/ContactTracker.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

#include <vector>

namespace scurry {

/// Every pair of colliders that touches and sends hooks: a trigger with a body on either side, or
/// two solid colliders of which one moves with a dynamic body.
void FindTouches(btCollisionDispatcher& dispatcher, std::vector<Touch>& touches);

/// A new solid pair's contact points and the velocities its bodies met with.
void ReadContacts(btCollisionDispatcher& dispatcher, const Touch& touch, ContactEvent& event);

}  // namespace scurry
