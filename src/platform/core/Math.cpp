/*
 * Scalar, colour, vector and quaternion helpers without shared state. Angles go in and come out in
 * degrees and are converted to radians around the trigonometric calls. The interpolations clamp
 * their factor to 0..1, so they do not extrapolate. EulerToQuat and QuatToEuler depend on the same
 * rotation order and must change together.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace scurry {

Rgba Rgba::Lerp(const Rgba& from, const Rgba& to, float t) {
    t = Clamp01(t);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}
int Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
}
float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}
float Lerp(float from, float to, float t) {
    return from + (to - from) * Clamp01(t);
}

// Equal ends give 0 instead of dividing by zero. The ends may run downwards: from 10 to 0, the
// value 7.5 gives -2.5 / -10 = 0.25.
float InverseLerp(float from, float to, float value) {
    if (from == to) return 0.0f;
    return Clamp01((value - from) / (to - from));
}

int RoundToInt(float value) {
    // The default floating-point environment rounds halves to even.
    return static_cast<int>(std::nearbyint(value));
}

// Zero counts as positive, so the result is never 0.
float Sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}

template <class V>
static V MoveTowardsImpl(const V& current, const V& target, float maxDistance) {
    V delta = target - current;
    float distance = glm::length(delta);
    // Returning the target here prevents overshoot. The zero test matters when maxDistance is
    // negative, where the division below would otherwise be by zero.
    if (distance <= maxDistance || distance == 0.0f) return target;
    return current + delta / distance * maxDistance;
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance) {
    return MoveTowardsImpl(current, target, maxDistance);
}
Vec2 MoveTowards(const Vec2& current, const Vec2& target, float maxDistance) {
    return MoveTowardsImpl(current, target, maxDistance);
}

// The axis may have any length except zero, which cannot be normalized.
Quat AngleAxis(float degrees, const Vec3& axis) {
    return glm::angleAxis(degrees * kDegToRad, glm::normalize(axis));
}

// The rightmost factor acts first: a vector is turned about z, then x, then y.
Quat EulerToQuat(const Vec3& degrees) {
    return AngleAxis(degrees.y, WorldUp()) * AngleAxis(degrees.x, WorldRight()) *
           AngleAxis(degrees.z, WorldForward());
}

float WrapDegrees(float degrees) {
    // fmod keeps the sign of its input: -90 stays -90 and becomes 270 below, while 725 gives 5.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // fmod of a tiny negative number can round back up to exactly 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

Vec3 QuatToEuler(const Quat& rotation) {
    // R = Ry · Rx · Rz gives m12 = −sin x, m02 / m22 = tan y, m10 / m11 = tan z (row, column).
    glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // glm indexes a matrix by column first, so this swaps the order to match the formulas.
    auto at = [&](int row, int col) { return m[col][row]; };
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    float sx = Clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Both arguments of each atan2 here scale with cos x, so they fade to noise near the poles.
    // The limit is reached at about 89.7 degrees.
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Looking straight up or down: only y + z or y − z is defined, so z is taken as 0.
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0.0f;
    }
    return {WrapDegrees(x * kRadToDeg), WrapDegrees(y * kRadToDeg), WrapDegrees(z * kRadToDeg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    float length = glm::length(forward);
    // A forward too short to give a direction yields the identity rotation.
    if (length < 1e-6f) return Quat(1, 0, 0, 0);
    Vec3 f = forward / length;
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Up is parallel to forward: any right at a right angle to forward will do.
        r = glm::cross(std::abs(f.y) < 0.9f ? WorldUp() : WorldForward(), f);
    }
    // The cross product's length is the sine of the angle between its inputs, so it needs scaling
    // to 1. Up is then rebuilt from f and r, so the given up need not be perpendicular to forward.
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

Quat NLerp(const Quat& from, const Quat& to, float t) {
    t = Clamp01(t);
    // A quaternion and its negation are the same rotation; flipping the sign takes the shorter way
    // round.
    Quat target = glm::dot(from, to) < 0.0f ? -to : to;
    return glm::normalize(Quat(from.w + (target.w - from.w) * t, from.x + (target.x - from.x) * t,
                               from.y + (target.y - from.y) * t, from.z + (target.z - from.z) * t));
}

// Turns at a constant angular speed as t grows, which NLerp does not.
Quat Slerp(const Quat& from, const Quat& to, float t) {
    t = Clamp01(t);
    Quat target = glm::dot(from, to) < 0.0f ? -to : to;
    return glm::normalize(glm::slerp(from, target, t));
}

float Angle(const Quat& a, const Quat& b) {
    // The absolute value makes q and -q count as equal, keeping the angle within 0..180; the cap
    // guards acos against rounding. For a 90 degree turn the dot is about 0.707, its acos 45
    // degrees, doubled to 90.
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(d) * kRadToDeg;
}

}  // namespace scurry
