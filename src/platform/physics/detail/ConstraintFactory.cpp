/*
 * Builds a joint's Bullet constraint from its limits. JointBasis first turns the joint's axis into
 * a rotation whose Z (hinge) or X (cone-twist) lies along it. BuildConstraint then takes frames
 * that must keep to that convention and picks the constraint by the same kind. Angles come in as
 * degrees and go to Bullet as radians, with reversed bounds put in order on the way.
 */
#include "platform/physics/detail/ConstraintFactory.h"

#include "platform/physics/detail/Convert.h"
#include "platform/physics/detail/SwingTwistJoint.h"

#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>

#include <algorithm>
#include <cmath>

namespace scurry {

namespace {

// The test is on the squared length, so a vector no longer than 1e-6, zero included, gives the
// fallback instead of a division by almost nothing.
btVector3 UnitOr(const btVector3& v, const btVector3& fallback) {
    return v.length2() > 1e-12f ? v.normalized() : fallback;
}

// The three axes must be unit length, square to each other and right-handed. btMatrix3x3 takes its
// elements row by row, so the axes are interleaved to become columns.
btQuaternion FromColumns(const btVector3& x, const btVector3& y, const btVector3& z) {
    btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
    btQuaternion rotation;
    basis.getRotation(rotation);
    return rotation;
}

// Any unit vector square to `n`.
btVector3 Perpendicular(const btVector3& n) {
    btVector3 p(0, 0, 0), q(0, 0, 0);
    btPlaneSpace1(n, p, q);
    return p.normalized();
}

btScalar Radians(float degrees) {
    return degrees * kDegToRad;
}

// Limits that ease in over the last tenth of their range and give back half of the speed that
// runs into them: with Bullet's springier defaults a ragdoll lying on the ground buzzes against
// its limits for ever instead of coming to rest.
constexpr btScalar kSoftness = 0.9f;
constexpr btScalar kBias = 0.3f;
constexpr btScalar kRelaxation = 0.5f;

std::unique_ptr<btTypedConstraint> ConeTwist(const JointLimits& limits, btRigidBody& a,
                                             btRigidBody& b, const btTransform& frameA,
                                             const btTransform& frameB) {
    // Twist bounds of 40 and -20 degrees become -20 to 40, and a swing of -30 becomes 30.
    const SwingTwistLimits angles{.lowTwist = Radians(std::min(limits.lowTwist, limits.highTwist)),
                                  .highTwist = Radians(std::max(limits.lowTwist, limits.highTwist)),
                                  .swing1 = Radians(std::abs(limits.swing1)),
                                  .swing2 = Radians(std::abs(limits.swing2))};
    return std::make_unique<SwingTwistJoint>(
        a, b, frameA, frameB, angles,
        LimitGive{.softness = kSoftness, .bias = kBias, .relaxation = kRelaxation});
}

std::unique_ptr<btTypedConstraint> Hinge(const JointLimits& limits, btRigidBody& a, btRigidBody& b,
                                         const btTransform& frameA, const btTransform& frameB) {
    auto joint = std::make_unique<btHingeConstraint>(a, b, frameA, frameB);
    // Without this call the hinge turns freely.
    if (limits.limited)
        joint->setLimit(Radians(std::min(limits.min, limits.max)),
                        Radians(std::max(limits.min, limits.max)), kSoftness, kBias, kRelaxation);
    return joint;
}

}  // namespace

btQuaternion JointBasis(const JointLimits& limits, const Vec3& axis) {
    if (limits.kind == JointLimits::Kind::Hinge) {
        const btVector3 z = UnitOr(ToBullet(axis), btVector3(0, 0, 1));
        const btVector3 x = Perpendicular(z);
        return FromColumns(x, z.cross(x), z);
    }
    const btVector3 x = UnitOr(ToBullet(axis), btVector3(1, 0, 0));
    const btVector3 swing = ToBullet(limits.swingAxis);
    // Taking out the part of the swing axis along X leaves Z square to it: X (1,0,0) and swing
    // (1,0,2) leave (0,0,2), so Z is (0,0,1) and Y, as Z cross X, (0,1,0). A swing axis that is
    // zero or parallel to X leaves nothing, and some perpendicular stands in.
    const btVector3 z = UnitOr(swing - x * x.dot(swing), Perpendicular(x));
    return FromColumns(x, z.cross(x), z);
}

std::unique_ptr<btTypedConstraint> BuildConstraint(const JointLimits& limits, btRigidBody& a,
                                                   btRigidBody& b, const btTransform& frameA,
                                                   const btTransform& frameB) {
    if (limits.kind == JointLimits::Kind::Hinge) return Hinge(limits, a, b, frameA, frameB);
    return ConeTwist(limits, a, b, frameA, frameB);
}

}  // namespace scurry
