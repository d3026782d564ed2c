// Builds a joint's Bullet constraint between two bodies in the simulation.
#pragma once

#include "platform/core/Math.h"

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>

#include <memory>
#include <optional>

namespace scurry {

class Joint;
class RigidBody;
struct BodyState;
struct JointState;

struct JointLink {
    std::unique_ptr<btTypedConstraint> constraint;
    /// The connected anchor worked out from the current poses, when the joint asks for that.
    std::optional<Vec3> connectedAnchor;
};

/// The constraint holding `body` to `connected` (to the world when null). The first link, or the
/// first after the connected body changed, takes the current poses as the rest pose and keeps
/// it in `state`.
JointLink LinkJoint(const Joint& joint, JointState& state, const RigidBody& body,
                    const BodyState& bodyState, const RigidBody* connected,
                    const BodyState* connectedState);

}  // namespace scurry
