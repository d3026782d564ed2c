// A joint that turns about one axis only, like a knee or an elbow.
#pragma once

#include "platform/physics/Joint.h"

namespace scurry {

class HingeJoint final : public Joint {
    SCURRY_COMPONENT(HingeJoint)

  public:
    void Fields(FieldVisitor& f) override;
    JointLimits Limits() const override;

    bool UseLimits() const { return useLimits; }
    /// Degrees about the axis from the rest pose, min ≤ max; a reversed pair is swapped.
    void SetLimits(float minDegrees, float maxDegrees);
    void SetUseLimits(bool use);
    float MinLimit() const { return minLimit; }
    float MaxLimit() const { return maxLimit; }

  private:
    bool useLimits = false;
    float minLimit = 0;
    float maxLimit = 0;
};

}  // namespace scurry
