// Vocabulary types and the small numeric helpers the whole game shares.
// Axes: +X right, +Y up, +Z forward. Angles are degrees unless a name says radians.
#pragma once

#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace scurry {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// Colour of four floats in [0, 1].
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;

    bool operator==(const Rgba&) const = default;

    /// Per-channel interpolation; t is clamped to [0, 1].
    static Rgba Lerp(const Rgba& from, const Rgba& to, float t);
};

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

inline Vec3 WorldRight() {
    return {1, 0, 0};
}
inline Vec3 WorldUp() {
    return {0, 1, 0};
}
inline Vec3 WorldForward() {
    return {0, 0, 1};
}

float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);
float Lerp(float from, float to, float t);  ///< t clamped to [0, 1]
float InverseLerp(float from, float to, float value);

/// Rounds to the nearest integer; halves go to the even neighbour (2.5 → 2, 3.5 → 4).
int RoundToInt(float value);

/// +1 for zero and positive values, −1 for negative ones.
float Sign(float value);

/// Moves `current` towards `target` by at most `maxDistance` world units, never past it.
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance);
Vec2 MoveTowards(const Vec2& current, const Vec2& target, float maxDistance);

/// Rotation from Euler angles in degrees, applied about Z, then X, then Y (q = qY · qX · qZ).
Quat EulerToQuat(const Vec3& degrees);
/// The inverse of EulerToQuat; every angle is read back in [0, 360).
Vec3 QuatToEuler(const Quat& rotation);

/// Rotation whose forward (+Z) is `forward` and whose up lies in the plane of `forward` and `up`.
/// Right is cross(up, forward). A zero forward gives the identity.
Quat LookRotation(const Vec3& forward, const Vec3& up = WorldUp());

/// Normalised linear interpolation of rotations along the shorter arc; t clamped to [0, 1].
Quat NLerp(const Quat& from, const Quat& to, float t);
/// Spherical interpolation along the shorter arc; t clamped to [0, 1].
Quat Slerp(const Quat& from, const Quat& to, float t);

/// Rotation of `degrees` about `axis` (normalised inside).
Quat AngleAxis(float degrees, const Vec3& axis);

/// Angle in degrees between two rotations.
float Angle(const Quat& a, const Quat& b);

/// Wraps an angle in degrees into [0, 360).
float WrapDegrees(float degrees);

}  // namespace scurry
