// The Bullet side of a RigidBody.
#pragma once

#include "platform/core/Math.h"
#include "platform/physics/detail/BodyPool.h"
#include "platform/physics/detail/NodePose.h"
#include "platform/physics/detail/PhysicsHandle.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <memory>
#include <vector>

namespace scurry {

class Joint;

struct BodyState {
    explicit BodyState(RigidBody& owner);

    PhysicsHandle handle;
    btEmptyShape emptyShape;  // the shape while no solid collider belongs to the body
    std::unique_ptr<btCompoundShape> compound;
    BodyPool::Body body;
    /// The centre-of-mass frame (Bullet's body frame) within the node's frame.
    btTransform offset = btTransform::getIdentity();
    btTransform offsetInverse = btTransform::getIdentity();
    btVector3 unitInertia{0.1f, 0.1f, 0.1f};  // principal inertia of one kilogram

    std::vector<Collider*> attached;  // colliders that belong to this body, in joining order
    std::vector<Collider*> solids;    // the compound's children, by child index

    // The node pose the body last read or wrote, to notice other code moving the node.
    Pose synced;
    // Where a body frozen on every axis stood at the last step; it sleeps while it stays there.
    Pose stillAt;
    Vec3 velocityBeforeStep{0};

    std::vector<Joint*> joints;  // the linked joints holding this body, on either side

    // Where the body sits in the physics world's lists, to leave them in constant time.
    std::size_t bodyIndex = 0;
    std::size_t simulatedIndex = 0;
    std::size_t dirtyIndex = 0;

    int depth = 0;       // node depth, for writing parents before children
    int generation = 0;  // bumped whenever the body frame may have changed; joints re-link
    bool inWorld = false;
    bool dirty = false;
    bool everEnabled = false;
    bool warned = false;  // a bad value was reported once
};

}  // namespace scurry
