// What a collision-begin hook learns about the contact.
#pragma once

#include "platform/core/Math.h"

#include <vector>

namespace scurry {

class Collider;
class GameObject;
class RigidBody;

/// One point where two colliders touch, seen from the collider whose hook receives it.
struct ContactPoint {
    Vec3 point{0};         ///< world position, midway between the two surfaces
    Vec3 normal{0};        ///< unit world direction from the other collider towards this one
    float separation = 0;  ///< world units between the surfaces; negative while they overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

/// The argument of OnCollisionEnter. Its pointers are valid during that call only.
struct Collision {
    Collider* collider = nullptr;    ///< the other collider
    RigidBody* rigidBody = nullptr;  ///< the other collider's body; null for a static collider
    std::vector<ContactPoint> contacts;
    /// The other body's velocity minus this one's as they met, in world units per second.
    Vec3 relativeVelocity{0};

    /// The other body's object, or the other collider's when it has no body.
    GameObject& GetGameObject() const;
};

}  // namespace scurry
