/*
 * Describes a one-axis joint whose angle range applies only while limits are switched on. The
 * range is kept while they are off, and either setter has an existing link rebuilt.
 */
#include "platform/physics/HingeJoint.h"

#include <utility>

namespace scurry {

void HingeJoint::Fields(FieldVisitor& f) {
    Joint::Fields(f);
    f("useLimits", useLimits);
    f("minLimit", minLimit);
    f("maxLimit", maxLimit);
}

JointLimits HingeJoint::Limits() const {
    return {
        .kind = JointLimits::Kind::Hinge, .limited = useLimits, .min = minLimit, .max = maxLimit};
}

void HingeJoint::SetLimits(float minDegrees, float maxDegrees) {
    if (minDegrees > maxDegrees) std::swap(minDegrees, maxDegrees);
    minLimit = minDegrees;
    maxLimit = maxDegrees;
    LinkChanged();
}

void HingeJoint::SetUseLimits(bool use) {
    useLimits = use;
    LinkChanged();
}

}  // namespace scurry
