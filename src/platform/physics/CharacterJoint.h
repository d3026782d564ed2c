// A ragdoll's ball joint: the bone swings inside an elliptic cone about its axis and twists
// about it within limits.
#pragma once

#include "platform/physics/Joint.h"

namespace scurry {

class CharacterJoint final : public Joint {
    SCURRY_COMPONENT(CharacterJoint)

  public:
    void Fields(FieldVisitor& f) override;
    JointLimits Limits() const override;

    /// Local axis that swing 1 turns about; it is made square to the joint axis.
    Vec3 SwingAxis() const { return swingAxis; }
    void SetSwingAxis(const Vec3& local);
    /// Degrees about the joint axis, low ≤ high; a reversed pair is swapped.
    void SetTwistLimits(float lowDegrees, float highDegrees);
    float LowTwistLimit() const { return lowTwistLimit; }
    float HighTwistLimit() const { return highTwistLimit; }
    /// Degrees either way about the swing axis (swing 1) and about the third axis (swing 2).
    void SetSwingLimits(float swing1Degrees, float swing2Degrees);
    float Swing1Limit() const { return swing1Limit; }
    float Swing2Limit() const { return swing2Limit; }

  private:
    Vec3 swingAxis{0, 1, 0};
    float lowTwistLimit = -20;
    float highTwistLimit = 70;
    float swing1Limit = 40;
    float swing2Limit = 40;
};

}  // namespace scurry
