// The Bullet side of a Joint.
#pragma once

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <LinearMath/btTransform.h>

#include <memory>

namespace scurry {

class RigidBody;

struct JointState {
    std::unique_ptr<btTypedConstraint> constraint;
    // What the constraint was built for; a change means it must be rebuilt.
    const RigidBody* body = nullptr;
    const RigidBody* connected = nullptr;
    int bodyGeneration = -1;
    int connectedGeneration = -1;
    /// The joint frame in the connected body's node frame (in the world without one), taken at
    /// the first link so that the rest pose survives re-links.
    btTransform connectedFrame = btTransform::getIdentity();
    bool hasConnectedFrame = false;
    bool frameInWorld = false;  // what connectedFrame is relative to: the world, or the body
    int frameBodyId = 0;        // with this instance id
    bool reported = false;      // a set-up error was logged once
};

}  // namespace scurry
