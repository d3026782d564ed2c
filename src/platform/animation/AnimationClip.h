// A key-framed clip as designers write it: record type "AnimationClip". Each curve keys the local
// rotation of one bone, named by its path under the animated figure's root ("Hips/Spine"); an
// optional height curve keys the local height of one bone (the hips' bounce). Between keys the
// rotations are slerped and the heights lerped; a looping clip runs from its last key back to
// its first over the rest of its length, so a loop needs no closing key.
#pragma once

#include "platform/core/Fields.h"
#include "platform/core/Math.h"
#include "platform/data/Faults.h"

#include <string>
#include <vector>

namespace scurry {

struct RotationKey {
    float time = 0;  ///< seconds from the start of the clip
    Quat rotation{1, 0, 0, 0};

    void Fields(FieldVisitor& f);
};

struct HeightKey {
    float time = 0;    ///< seconds from the start of the clip
    float height = 0;  ///< local y, world units before the parent's scale

    void Fields(FieldVisitor& f);
};

struct BoneCurve {
    std::string bone;               ///< path under the figure's root
    std::vector<RotationKey> keys;  ///< in time order

    void Fields(FieldVisitor& f);
};

class AnimationClip final : public Asset {
  public:
    static constexpr std::string_view kTypeName = "AnimationClip";

    void Fields(FieldVisitor& f);
    /// A positive length; keys in time order within [0, length]; every curve names a bone and
    /// has a key; a height curve names its bone.
    void Validate(Faults& faults) const;

    /// The bone's rotation `time` seconds in (within [0, length]).
    Quat SampleRotation(const BoneCurve& curve, float time, bool loop) const;
    /// The height bone's local y `time` seconds in; call only when `heightKeys` is not empty.
    float SampleHeight(float time, bool loop) const;

    /// Seconds.
    float length = 1;
    std::vector<BoneCurve> curves;
    /// Path of the bone whose local height `heightKeys` set; unused without keys.
    std::string heightBone = "Hips";
    std::vector<HeightKey> heightKeys;
};

}  // namespace scurry
