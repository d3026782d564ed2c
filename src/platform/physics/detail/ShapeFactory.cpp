/*
 * Builds a box, sphere or capsule with the node's scale worked into its dimensions, along with its
 * volume. Bad sizes are replaced before scaling, so a fallback is scaled like any other value, and
 * the least extent is applied after it.
 */
#include "platform/physics/detail/ShapeFactory.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

namespace scurry {

namespace {

// Shapes thinner than this are thickened: a zero scale (an object growing from nothing) must
// still make a valid shape.
constexpr float kMinExtent = 1e-3f;
// Bullet's default margin, reduced for small boxes so that it stays inside them.
constexpr float kBoxMargin = 0.04f;

bool Finite(float v) {
    return std::isfinite(v);
}

// Zero passes, as kMinExtent thickens it later; negative values, infinities and NaN take the
// fallback.
float Positive(float value, float fallback, const char* what, std::string& problem) {
    if (Finite(value) && value >= 0) return value;
    problem = std::string(what) + " " + std::to_string(value) + " is not a length; using " +
              std::to_string(fallback);
    return fallback;
}

BuiltShape Box(const ColliderShape& shape, const Vec3& scale) {
    BuiltShape built;
    Vec3 size = shape.size;
    if (!Finite(size.x) || !Finite(size.y) || !Finite(size.z)) {
        built.problem = "box size is not finite; using 1";
        size = Vec3(1);
    }
    // A mirrored node has a negative scale, hence the absolute value.
    const Vec3 half = glm::max(glm::abs(size * scale) * 0.5f, Vec3(kMinExtent));
    auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    // Half extents of 0.5 keep the full 0.04, while a least half extent of 0.05 brings the margin
    // down to 0.01.
    box->setMargin(std::min(kBoxMargin, 0.2f * std::min({half.x, half.y, half.z})));
    built.shape = std::move(box);
    built.volume = 8 * half.x * half.y * half.z;
    return built;
}

// A sphere can't be stretched, so the largest axis decides: radius 0.5 under scale (1, 2, 3) gives
// 1.5.
BuiltShape Sphere(const ColliderShape& shape, const Vec3& scale) {
    BuiltShape built;
    const float largest = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    const float radius = std::max(
        Positive(shape.radius, 0.5f, "sphere radius", built.problem) * largest, kMinExtent);
    built.shape = std::make_unique<btSphereShape>(radius);
    built.volume = 4.0f / 3.0f * kPi * radius * radius * radius;
    return built;
}

BuiltShape Capsule(const ColliderShape& shape, const Vec3& scale) {
    BuiltShape built;
    int axis = shape.axis;
    if (axis < 0 || axis > 2) {
        built.problem = "capsule axis " + std::to_string(axis) + " is not 0, 1 or 2; using 1 (Y)";
        axis = 1;
    }
    const Vec3 s = glm::abs(scale);
    // The two axes across the capsule are found by wrapping round: for axis 1 they are 2 and 0.
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float radius = std::max(
        Positive(shape.radius, 0.5f, "capsule radius", built.problem) * across, kMinExtent);
    const float height = Positive(shape.height, 2, "capsule height", built.problem) * s[axis];
    // Bullet's height leaves out the round caps, while the collider's includes them: height 2 with
    // radius 0.5 leaves 1 straight. A capsule shorter than its two caps becomes a sphere of that
    // radius.
    const float straight = std::max(height - 2 * radius, 0.0f);
    if (axis == 0) {
        built.shape = std::make_unique<btCapsuleShapeX>(radius, straight);
    } else if (axis == 1) {
        built.shape = std::make_unique<btCapsuleShape>(radius, straight);
    } else {
        built.shape = std::make_unique<btCapsuleShapeZ>(radius, straight);
    }
    // A cylinder plus the two caps, which make one sphere; with no straight part this equals
    // Sphere's volume.
    built.volume = kPi * radius * radius * (straight + 4.0f / 3.0f * radius);
    return built;
}

}  // namespace

BuiltShape BuildShape(const ColliderShape& shape, const Vec3& scale) {
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            return Box(shape, scale);
        case ColliderShape::Kind::Sphere:
            return Sphere(shape, scale);
        case ColliderShape::Kind::Capsule:
            return Capsule(shape, scale);
    }
    // Reached only by a kind outside the three named, so that the caller still gets a shape.
    return Box(shape, scale);
}

}  // namespace scurry
