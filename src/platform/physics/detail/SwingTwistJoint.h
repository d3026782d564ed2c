// A ragdoll's ball joint: the bone swings inside an elliptic cone about the joint's X axis and
// twists about it within a range. It behaves as Bullet's cone-twist does with the same limits,
// but works out the swing and the twist once a step, when the solver asks for its row count, and
// fills the rows from them. Bullet's works them out again for the rows: a tenth of the
// instructions of a step with thrown ragdolls went into working them out twice.
#pragma once

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <LinearMath/btTransform.h>

namespace scurry {

/// Radians. The joint frames' X is the twist axis; swing 1 turns about their Z, swing 2 about
/// their Y.
struct SwingTwistLimits {
    btScalar lowTwist = 0;  ///< low ≤ high, the twist of frame A from frame B about X
    btScalar highTwist = 0;
    btScalar swing1 = 0;  ///< either way
    btScalar swing2 = 0;
};

/// How a limit gives way, with the meanings of Bullet's cone-twist `setLimit`.
struct LimitGive {
    btScalar softness = 1;    ///< share of a range that moves freely; the limit pushes from there
    btScalar bias = 0.3f;     ///< share of the error past that point corrected in a step
    btScalar relaxation = 1;  ///< below 1, the push back grows as 1 / relaxation²
};

class SwingTwistJoint final : public btTypedConstraint {
  public:
    /// `frameA` is the joint frame in `a`'s centre-of-mass frame, `frameB` in `b`'s.
    SwingTwistJoint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                    const btTransform& frameB, const SwingTwistLimits& limits,
                    const LimitGive& give);

    /// Finds the limits that are reached: three rows for the ball socket and one for each.
    void getInfo1(btConstraintInfo1* info) override;
    /// Fills the rows the last getInfo1 counted, as the solver calls the two in turn.
    void getInfo2(btConstraintInfo2* info) override;
    /// The joint keeps the solver's ERP and CFM; there is nothing to set or read per joint.
    void setParam(int, btScalar, int) override {}
    btScalar getParam(int, int) const override { return 0; }

  private:
    // A limit that is reached: the solver turns A against B about `axis` (world space), within
    // [lower, upper] of impulse, to undo `overshoot` radians.
    struct LimitRow {
        btVector3 axis;
        btScalar overshoot;
        btScalar lower;
        btScalar upper;
    };

    void FindLimitRows();
    void AddSwingRow(const btQuaternion& jointB, const btVector3& twistInB);
    void AddTwistRow(const btQuaternion& jointB, const btVector3& twistInB, const btVector3& upInB);

    btVector3 pivotA, pivotB;   // the joint point in each body's centre-of-mass frame
    btQuaternion turnA, turnB;  // the joint frame's turn in each body's centre-of-mass frame

    btScalar swing1, swing2;
    btScalar cosSoftestSwing;  // the swing angle's cosine below which a swing limit may be reached
    btScalar twistHalfRange;
    btScalar cosMiddle, sinMiddle;  // of the middle of the twist range
    btScalar cosSoftTwist;  // cosine of the twist from the middle where the twist limit begins
    btScalar softness;
    // Share of an overshoot undone in a step. Bullet's cone-twist scales its limit rows by
    // relaxation², which the solver answers with a push 1 / relaxation² as strong; these rows
    // are unscaled and ask for that push outright.
    btScalar pushBack;

    LimitRow rows[2];
    int rowCount = 0;
};

}  // namespace scurry
