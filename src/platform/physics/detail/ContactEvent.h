// Contacts found after a step, copied out of the simulation before any hook runs.
//
// Events hold plain pointers: nothing is freed before the end of the frame, and a hook that
// destroys or disables a collider is caught by checking it before each call.
#pragma once

#include "platform/core/Math.h"

#include <vector>

namespace scurry {

class Collider;
class RigidBody;

struct ContactSample {
    Vec3 point{0};
    Vec3 normal{0};  // from b towards a
    float separation = 0;
};

struct ContactEvent {
    enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
    Kind kind = Kind::TriggerEnter;
    Collider* a = nullptr;  // the collider with the lower instance id
    Collider* b = nullptr;
    RigidBody* bodyA = nullptr;  // the body each collider belonged to in the step
    RigidBody* bodyB = nullptr;
    std::vector<ContactSample> contacts;  // CollisionEnter only
    Vec3 velocityA{0};                    // CollisionEnter only: the bodies' velocities as they met
    Vec3 velocityB{0};
};

}  // namespace scurry
