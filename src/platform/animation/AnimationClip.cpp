/*
 * Reads key-framed clips, checks them and samples them at a given time. Both samplers go through
 * Find, which turns a time into two key indices and a fraction, and then blend the values of those
 * two keys. Find relies on what Validate checks: keys in time order, none outside the clip's
 * length.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

namespace scurry {

void RotationKey::Fields(FieldVisitor& f) {
    f("time", time);
    f("rotation", rotation);
}

void HeightKey::Fields(FieldVisitor& f) {
    f("time", time);
    f("height", height);
}

void BoneCurve::Fields(FieldVisitor& f) {
    f("bone", bone);
    f("keys", keys);
}

void AnimationClip::Fields(FieldVisitor& f) {
    f("length", length);
    f("curves", curves);
    f("heightBone", heightBone);
    f("heightKeys", heightKeys);
}

namespace {

// Two keys and how far `time` lies from the first towards the second.
struct Segment {
    std::size_t from = 0;
    std::size_t to = 0;
    float t = 0;
};

// The keys must not be empty: size() - 1 would wrap round and front() would be undefined.
template <class Key>
Segment Find(const std::vector<Key>& keys, float time, float length, bool loop) {
    const std::size_t last = keys.size() - 1;
    const float first = keys.front().time;
    const float end = keys.back().time;
    if (time >= first && time < end) {
        // The first key later than `time`; the test above ensures that there is one and that it is
        // not the first key. With keys at 0, 1 and 3, time 1.5 gives from 1, to 2 and t 0.25.
        const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                           [](float t, const Key& key) { return t < key.time; });
        const std::size_t to = static_cast<std::size_t>(next - keys.begin());
        const float span = keys[to].time - keys[to - 1].time;
        return {to - 1, to, span > 0 ? (time - keys[to - 1].time) / span : 0};
    }
    // Outside its keys, a clip that does not loop holds the nearest end key.
    if (!loop) return time < first ? Segment{0, 0, 0} : Segment{last, last, 0};
    // The wrap from the last key round to the first.
    const float span = length - end + first;
    // Keys that fill the clip from 0 to its length leave no gap to blend over, and nothing to
    // divide by.
    if (span <= 0) return {last, last, 0};
    // Both sides of the wrap lie on one ramp. With length 2 and keys from 0.5 to 1.5 the span is
    // 1: time 1.75 gives 0.25, time 0.25 gives 0.75.
    const float into = time >= end ? time - end : time + length - end;
    return {last, 0, std::clamp(into / span, 0.0f, 1.0f)};
}

std::string Number(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// Stops at the first bad key, so one call reports at most one error.
bool InOrder(const auto& keys, float length, const Faults& at) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const float time = keys[i].time;
        if (!std::isfinite(time) || time < 0 || time > length) {
            at.At(i).At("time").Error("a key's time must lie in [0, " + Number(length) +
                                      "], the clip's length; got " + Number(time));
            return false;
        }
        // Equal times pass: two keys at the same time make the value jump there.
        if (i > 0 && time < keys[i - 1].time) {
            at.At(i).At("time").Error(
                "keys must come in time order; this one comes before the "
                "key above it");
            return false;
        }
    }
    return true;
}

}  // namespace

void AnimationClip::Validate(Faults& faults) const {
    if (!std::isfinite(length) || length <= 0) {
        faults.At("length").Error("a clip's length must be a positive number of seconds, got " +
                                  Number(length));
        // Key times are measured against the length, so they cannot be judged while it is bad.
        return;
    }
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const BoneCurve& curve = curves[i];
        const Faults at = faults.At("curves").At(i);
        if (curve.bone.empty()) at.At("bone").Error("a curve must name the bone it turns");
        if (curve.keys.empty())
            at.At("keys").Error("a curve needs at least one key");
        else
            InOrder(curve.keys, length, at.At("keys"));
    }
    if (heightKeys.empty()) return;
    if (heightBone.empty()) faults.At("heightBone").Error("height keys need the bone they lift");
    InOrder(heightKeys, length, faults.At("heightKeys"));
}

Quat AnimationClip::SampleRotation(const BoneCurve& curve, float time, bool loop) const {
    const Segment s = Find(curve.keys, time, length, loop);
    return Slerp(curve.keys[s.from].rotation, curve.keys[s.to].rotation, s.t);
}

float AnimationClip::SampleHeight(float time, bool loop) const {
    const Segment s = Find(heightKeys, time, length, loop);
    return Lerp(heightKeys[s.from].height, heightKeys[s.to].height, s.t);
}

}  // namespace scurry
