// Turns a collider's primitive and its node's scale into a Bullet shape.
#pragma once

#include "platform/core/Math.h"
#include "platform/physics/Collider.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include <memory>
#include <string>

namespace scurry {

struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;
    float volume = 0;     // cubic world units, for sharing a body's mass among its colliders
    std::string problem;  // what was wrong with the values, empty when nothing was
};

/// Never fails: values that make no shape are replaced by sane ones and described in `problem`.
BuiltShape BuildShape(const ColliderShape& shape, const Vec3& scale);

}  // namespace scurry
