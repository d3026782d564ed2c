// Turns a joint's limits into a Bullet constraint.
#pragma once

#include "platform/physics/Joint.h"

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <LinearMath/btTransform.h>

#include <memory>

namespace scurry {

/// The joint frame's rotation within the joint's node frame: a cone-twist twists about the
/// frame's X, a hinge turns about its Z.
btQuaternion JointBasis(const JointLimits& limits, const Vec3& axis);

/// `frameA` is the joint frame in `a`'s body frame, `frameB` in `b`'s.
std::unique_ptr<btTypedConstraint> BuildConstraint(const JointLimits& limits, btRigidBody& a,
                                                   btRigidBody& b, const btTransform& frameA,
                                                   const btTransform& frameB);

}  // namespace scurry
