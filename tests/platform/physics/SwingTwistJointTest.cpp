// The ragdoll joint must ask the solver for what Bullet's cone-twist asks, with the limits the
// engine used to give it: the same rows in the same order, in every pose.
#include "platform/physics/detail/SwingTwistJoint.h"

#include <BulletDynamics/ConstraintSolver/btConeTwistConstraint.h>
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <random>

namespace scurry {
namespace {

constexpr LimitGive kGive{.softness = 0.9f, .bias = 0.3f, .relaxation = 0.5f};

// What the solver hands a joint to fill: room for its largest count of rows.
struct Rows {
    static constexpr int kSkip = 8;  // Bullet writes whole vectors, four scalars, into a row
    static constexpr int kSize = 6 * kSkip;
    alignas(16) std::array<btScalar, kSize> j1Linear{}, j1Angular{}, j2Linear{}, j2Angular{};
    std::array<btScalar, kSize> error{}, cfm{}, lower{}, upper{};
    btTypedConstraint::btConstraintInfo2 info{};

    Rows() {
        lower.fill(-SIMD_INFINITY);
        upper.fill(SIMD_INFINITY);
        info.fps = 50;
        info.erp = 0.2f;
        info.m_J1linearAxis = j1Linear.data();
        info.m_J1angularAxis = j1Angular.data();
        info.m_J2linearAxis = j2Linear.data();
        info.m_J2angularAxis = j2Angular.data();
        info.rowskip = kSkip;
        info.m_constraintError = error.data();
        info.cfm = cfm.data();
        info.m_lowerLimit = lower.data();
        info.m_upperLimit = upper.data();
        info.m_numIterations = 7;
        info.m_damping = 1;
    }

    btVector3 At(const std::array<btScalar, kSize>& jacobian, int row) const {
        const btScalar* r = jacobian.data() + row * kSkip;
        return btVector3(r[0], r[1], r[2]);
    }
};

struct Body {
    btBoxShape shape{btVector3(0.5f, 0.15f, 0.15f)};
    std::unique_ptr<btRigidBody> body;

    explicit Body(const btTransform& pose) {
        btVector3 inertia;
        shape.calculateLocalInertia(1, inertia);
        body = std::make_unique<btRigidBody>(1, nullptr, &shape, inertia);
        body->setCenterOfMassTransform(pose);
        body->updateInertiaTensor();
    }
};

struct LimitSet {
    btScalar low, high, swing1, swing2;  // degrees
};

// The engine made Bullet's symmetric twist span into [low, high] by turning frame A by the middle.
std::unique_ptr<btConeTwistConstraint> BulletJoint(btRigidBody& a, btRigidBody& b,
                                                   btTransform frameA, const btTransform& frameB,
                                                   const SwingTwistLimits& limits) {
    const btScalar middle = 0.5f * (limits.lowTwist + limits.highTwist);
    frameA.setBasis(frameA.getBasis() * btMatrix3x3(btQuaternion(btVector3(1, 0, 0), -middle)));
    auto joint = std::make_unique<btConeTwistConstraint>(a, b, frameA, frameB);
    joint->setLimit(limits.swing1, limits.swing2, 0.5f * (limits.highTwist - limits.lowTwist),
                    kGive.softness, kGive.bias, kGive.relaxation);
    return joint;
}

btQuaternion RandomTurn(std::mt19937& random, btScalar largest) {
    std::uniform_real_distribution<btScalar> unit(-1, 1), share(0, 1);
    btVector3 axis(unit(random), unit(random), unit(random));
    if (axis.length2() < 1e-4f) axis = btVector3(1, 0, 0);
    return btQuaternion(axis.normalized(), largest * share(random));
}

TEST(SwingTwistJointTest, FillsTheRowsOfBulletsConeTwistInEveryPose) {
    const LimitSet sets[] = {{-20, 70, 40, 25}, {-20, 20, 30, 20},  {15, 60, 80, 20},
                             {-40, 40, 60, 60}, {-90, -30, 10, 45}, {-5, 5, 40, 40}};
    std::mt19937 random(7);
    const btScalar scale = kGive.relaxation * kGive.relaxation;
    int limitRows = 0;
    for (int pose = 0; pose < 3000; ++pose) {
        const LimitSet& set = sets[pose % std::size(sets)];
        const SwingTwistLimits limits{btRadians(set.low), btRadians(set.high),
                                      btRadians(set.swing1), btRadians(set.swing2)};
        // Two bodies turned anyhow, with the joint frames between them bent by up to 150°.
        const btTransform poseB(RandomTurn(random, SIMD_PI), btVector3(0.3f, 2, -1));
        const btTransform frameB(RandomTurn(random, SIMD_PI), btVector3(0.5f, 0.1f, 0));
        const btTransform frameA(RandomTurn(random, SIMD_PI), btVector3(-0.5f, 0, 0.05f));
        const btTransform jointWorld = poseB * frameB * btTransform(RandomTurn(random, 2.6f));
        btTransform poseA = jointWorld * frameA.inverse();
        poseA.getOrigin() += btVector3(0.01f, -0.02f, 0.005f);  // the pivots a little apart
        Body a(poseA), b(poseB);

        SwingTwistJoint ours(*a.body, *b.body, frameA, frameB, limits, kGive);
        auto theirs = BulletJoint(*a.body, *b.body, frameA, frameB, limits);
        btTypedConstraint::btConstraintInfo1 ourCount{}, theirCount{};
        ours.getInfo1(&ourCount);
        theirs->getInfo1(&theirCount);
        Rows ourRows, theirRows;
        ours.getInfo2(&ourRows.info);
        theirs->getInfo2(&theirRows.info);
        ASSERT_EQ(ourCount.m_numConstraintRows, theirCount.m_numConstraintRows) << "pose " << pose;
        for (int row = 0; row < ourCount.m_numConstraintRows; ++row) {
            // Bullet scales a limit row's Jacobian by relaxation²; ours asks for the same speed
            // along a unit axis.
            const btScalar k = row < 3 ? 1 : scale;
            for (const auto jacobian :
                 {&Rows::j1Linear, &Rows::j1Angular, &Rows::j2Linear, &Rows::j2Angular}) {
                const btVector3 expected = theirRows.At(theirRows.*jacobian, row);
                const btVector3 actual = ourRows.At(ourRows.*jacobian, row) * k;
                EXPECT_LT((actual - expected).length(), 2e-4f) << "pose " << pose << " row " << row;
            }
            EXPECT_NEAR(ourRows.error[row * Rows::kSkip] * k, theirRows.error[row * Rows::kSkip],
                        2e-3f)
                << "pose " << pose << " row " << row;
            EXPECT_EQ(ourRows.lower[row * Rows::kSkip], theirRows.lower[row * Rows::kSkip]);
            EXPECT_EQ(ourRows.upper[row * Rows::kSkip], theirRows.upper[row * Rows::kSkip]);
        }
        limitRows += ourCount.m_numConstraintRows - 3;
    }
    // Poses all round: many reach a limit, many do not.
    EXPECT_GT(limitRows, 1000);
    EXPECT_LT(limitRows, 5000);
}

}  // namespace
}  // namespace scurry
