#include "platform/physics/detail/SwingTwistJoint.h"

#include <algorithm>

namespace scurry {

namespace {

// The cone's ellipse divides by its spans: none is narrower than about three degrees.
constexpr btScalar kNarrowestSwing = 0.05f;
// 1 + the cosine of the swing below which the bone points back along frame B's twist axis and
// its twist has no meaning.
constexpr btScalar kReversed = 1e-6f;

// The cosine of an angle in [0, ∞) taken as at most a half turn, where a swing or a twist from
// the middle of its range ends.
btScalar CosWithin(btScalar angle) {
    return btCos(std::min(angle, SIMD_PI));
}

btScalar TwistMiddle(const SwingTwistLimits& limits) {
    return 0.5f * (limits.lowTwist + limits.highTwist);
}

btScalar Squared(btScalar x) {
    return x * x;
}

}  // namespace

// None of Bullet's own constraint types: Bullet's debug drawing casts by type.
SwingTwistJoint::SwingTwistJoint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                 const btTransform& frameB, const SwingTwistLimits& limits,
                                 const LimitGive& give)
    : btTypedConstraint(MAX_CONSTRAINT_TYPE, a, b),
      pivotA(frameA.getOrigin()),
      pivotB(frameB.getOrigin()),
      turnA(frameA.getRotation()),
      turnB(frameB.getRotation()),
      swing1(std::max(limits.swing1, kNarrowestSwing)),
      swing2(std::max(limits.swing2, kNarrowestSwing)),
      cosSoftestSwing(CosWithin(give.softness * std::min(swing1, swing2))),
      twistHalfRange(0.5f * (limits.highTwist - limits.lowTwist)),
      cosMiddle(btCos(TwistMiddle(limits))),
      sinMiddle(btSin(TwistMiddle(limits))),
      cosSoftTwist(CosWithin(give.softness * twistHalfRange)),
      softness(give.softness),
      pushBack(give.bias / Squared(give.relaxation)) {}

void SwingTwistJoint::getInfo1(btConstraintInfo1* info) {
    FindLimitRows();
    info->m_numConstraintRows = 3 + rowCount;
    info->nub = 3 - rowCount;
}

void SwingTwistJoint::FindLimitRows() {
    rowCount = 0;
    // The joint frames' turns in the world, and A's from B's, from quaternions as in Bullet's
    // cone-twist. Worked out from the bases instead, the turn of a ragdoll that moves in a
    // plane stays exactly in that plane, and one that lands balanced on both legs stands there
    // for ever; the rounding of the quaternion products tips it over, as it always did.
    const btQuaternion jointA = m_rbA.getCenterOfMassTransform().getRotation() * turnA;
    const btQuaternion jointB = m_rbB.getCenterOfMassTransform().getRotation() * turnB;
    const btMatrix3x3 bend(jointB.inverse() * jointA);
    // Frame A's twist and up axes seen from frame B.
    const btVector3 twistInB = bend.getColumn(0);
    const btVector3 upInB = bend.getColumn(1);
    AddSwingRow(jointB, twistInB);
    AddTwistRow(jointB, twistInB, upInB);
}

void SwingTwistJoint::AddSwingRow(const btQuaternion& jointB, const btVector3& twistInB) {
    // Most bones are well inside their cone: the narrower span rules them out without an angle.
    if (twistInB.x() >= cosSoftestSwing) return;
    const btScalar sideways = btSqrt(Squared(twistInB.y()) + Squared(twistInB.z()));
    if (sideways < SIMD_EPSILON) return;
    const btScalar angle = btAtan2(sideways, twistInB.x());
    // The swing turns the bone about this axis in B's YZ plane; the cone is the ellipse of swing
    // angles with semi-axes swing 2 about Y and swing 1 about Z.
    const btScalar aboutY = -twistInB.z() / sideways;
    const btScalar aboutZ = twistInB.y() / sideways;
    const btScalar limit = 1 / btSqrt(Squared(aboutY / swing2) + Squared(aboutZ / swing1));
    const btScalar start = softness * limit;
    if (angle <= start) return;
    // Bullet's cone-twist pushes back about the swing axis tilted by the ratio of the spans, which
    // the ragdolls' limits were tuned with.
    const btVector3 pushAxis = btVector3(0, aboutY, aboutZ * swing2 / swing1).normalized();
    rows[rowCount++] = {quatRotate(jointB, -pushAxis), angle - start, 0, SIMD_INFINITY};
}

void SwingTwistJoint::AddTwistRow(const btQuaternion& jointB, const btVector3& twistInB,
                                  const btVector3& upInB) {
    const btScalar vx = twistInB.x(), vy = twistInB.y(), vz = twistInB.z();
    if (1 + vx < kReversed) return;
    // Undoing the swing (the shortest turn that brings the twist axes together) leaves A's up
    // axis turned by the twist alone, in B's YZ plane.
    const btScalar along = (vy * upInB.y() + vz * upInB.z()) / (1 + vx);
    const btScalar y = upInB.y() - vy * upInB.x() - vy * along;
    const btScalar z = upInB.z() - vz * upInB.x() - vz * along;
    // Measured from the middle of the range, the twist wraps round opposite the range, never in it.
    const btScalar yFromMiddle = y * cosMiddle + z * sinMiddle;
    const btScalar zFromMiddle = z * cosMiddle - y * sinMiddle;
    if (yFromMiddle >= cosSoftTwist * btSqrt(y * y + z * z)) return;
    const btScalar fromMiddle = btAtan2(zFromMiddle, yFromMiddle);
    const btScalar side = fromMiddle > 0 ? 1 : -1;
    const btVector3 pushAxis = quatRotate(jointB, btVector3(-side, 0, 0));
    const btScalar overshoot = side * fromMiddle - softness * twistHalfRange;
    // A range of nought holds the twist both ways.
    rows[rowCount++] = {pushAxis, overshoot, twistHalfRange > 0 ? 0 : -SIMD_INFINITY,
                        SIMD_INFINITY};
}

void SwingTwistJoint::getInfo2(btConstraintInfo2* info) {
    const btTransform& a = m_rbA.getCenterOfMassTransform();
    const btTransform& b = m_rbB.getCenterOfMassTransform();
    const int skip = info->rowskip;
    // Three rows hold the joint point on A to the one on B.
    const btVector3 armA = a.getBasis() * pivotA;
    const btVector3 armB = b.getBasis() * pivotB;
    for (int i = 0; i < 3; ++i) {
        info->m_J1linearAxis[i * skip + i] = 1;
        info->m_J2linearAxis[i * skip + i] = -1;
    }
    (-armA).getSkewSymmetricMatrix(reinterpret_cast<btVector3*>(info->m_J1angularAxis),
                                   reinterpret_cast<btVector3*>(info->m_J1angularAxis + skip),
                                   reinterpret_cast<btVector3*>(info->m_J1angularAxis + 2 * skip));
    armB.getSkewSymmetricMatrix(reinterpret_cast<btVector3*>(info->m_J2angularAxis),
                                reinterpret_cast<btVector3*>(info->m_J2angularAxis + skip),
                                reinterpret_cast<btVector3*>(info->m_J2angularAxis + 2 * skip));
    const btVector3 gap = armB + b.getOrigin() - armA - a.getOrigin();
    for (int i = 0; i < 3; ++i)
        info->m_constraintError[i * skip] = info->fps * info->erp * gap[i];

    // Then one row for each limit that the last count found reached: the solver asks for the
    // count and the rows in pairs, with the bodies where they were.
    for (int r = 0; r < rowCount; ++r) {
        const LimitRow& limit = rows[r];
        const int row = (3 + r) * skip;
        for (int i = 0; i < 3; ++i) {
            info->m_J1angularAxis[row + i] = limit.axis[i];
            info->m_J2angularAxis[row + i] = -limit.axis[i];
        }
        info->m_constraintError[row] = info->fps * pushBack * limit.overshoot;
        info->m_lowerLimit[row] = limit.lower;
        info->m_upperLimit[row] = limit.upper;
    }
}

}  // namespace scurry
