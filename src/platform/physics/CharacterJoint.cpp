/*
 * Stores a ragdoll joint's swing axis and angle limits and hands them over as a cone-twist
 * description. Each setter has an existing link rebuilt but leaves the rest pose alone, so new
 * limits are measured from the same pose as the old ones.
 */
#include "platform/physics/CharacterJoint.h"

#include <utility>

namespace scurry {

void CharacterJoint::Fields(FieldVisitor& f) {
    Joint::Fields(f);
    f("swingAxis", swingAxis);
    f("lowTwistLimit", lowTwistLimit);
    f("highTwistLimit", highTwistLimit);
    f("swing1Limit", swing1Limit);
    f("swing2Limit", swing2Limit);
}

JointLimits CharacterJoint::Limits() const {
    return {.kind = JointLimits::Kind::ConeTwist,
            .swingAxis = swingAxis,
            .lowTwist = lowTwistLimit,
            .highTwist = highTwistLimit,
            .swing1 = swing1Limit,
            .swing2 = swing2Limit};
}

void CharacterJoint::SetSwingAxis(const Vec3& local) {
    swingAxis = local;
    LinkChanged();
}

void CharacterJoint::SetTwistLimits(float lowDegrees, float highDegrees) {
    // Called with (70, -20), this stores -20 as the low limit and 70 as the high one.
    if (lowDegrees > highDegrees) std::swap(lowDegrees, highDegrees);
    lowTwistLimit = lowDegrees;
    highTwistLimit = highDegrees;
    LinkChanged();
}

void CharacterJoint::SetSwingLimits(float swing1Degrees, float swing2Degrees) {
    swing1Limit = swing1Degrees;
    swing2Limit = swing2Degrees;
    LinkChanged();
}

}  // namespace scurry
