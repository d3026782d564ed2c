// The Bullet side of a Collider.
#pragma once

#include "platform/core/Math.h"
#include "platform/physics/detail/NodePose.h"
#include "platform/physics/detail/PhysicsHandle.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include <cstddef>
#include <memory>

namespace scurry {

/// Where a collider is in the simulation.
enum class Placement {
    None,      // not in the simulation
    Static,    // an object of its own that follows its node
    Riding,    // a trigger object of its own that follows its body
    Compound,  // a child of its body's compound shape
};

struct ColliderState {
    explicit ColliderState(Collider& owner);

    PhysicsHandle handle;
    std::unique_ptr<btCollisionShape> shape;
    float volume = 0;
    Vec3 shapeScale{1};                         // the node scale the shape was built for
    std::unique_ptr<btCollisionObject> object;  // for Static and Riding
    RigidBody* owner = nullptr;
    /// Pose within the owner's node frame (Riding, Compound), or the node-frame offset of the
    /// shape (Static).
    btTransform local = btTransform::getIdentity();
    Pose synced;
    Placement placement = Placement::None;
    // Where the collider sits in the physics world's lists, to leave them in constant time.
    std::size_t colliderIndex = 0;
    std::size_t standaloneIndex = 0;
    std::size_t dirtyIndex = 0;
    bool dirty = false;
    bool shapeDirty = true;
    bool warned = false;  // a bad value was reported once
};

}  // namespace scurry
