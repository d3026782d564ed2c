/*
 * Describes a capsule to the physics code; each setter stores its value as given and marks the
 * built shape stale.
 */
#include "platform/physics/CapsuleCollider.h"

namespace scurry {

void CapsuleCollider::Fields(FieldVisitor& f) {
    Collider::Fields(f);
    f("radius", radius);
    f("height", height);
    f("axis", axis);
}

ColliderShape CapsuleCollider::Shape() const {
    // Height includes both caps: radius 0.5 and height 2 leave a straight part of 1.
    return {.kind = ColliderShape::Kind::Capsule, .radius = radius, .height = height, .axis = axis};
}

void CapsuleCollider::SetRadius(float local) {
    radius = local;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float local) {
    height = local;
    ShapeChanged();
}

void CapsuleCollider::SetAxis(int index) {
    axis = index;
    ShapeChanged();
}

}  // namespace scurry
