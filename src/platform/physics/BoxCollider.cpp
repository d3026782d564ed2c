/*
 * Describes a box to the physics code by its edge lengths; resizing it marks the built shape
 * stale.
 */
#include "platform/physics/BoxCollider.h"

namespace scurry {

void BoxCollider::Fields(FieldVisitor& f) {
    Collider::Fields(f);
    f("size", size);
}

ColliderShape BoxCollider::Shape() const {
    return {.kind = ColliderShape::Kind::Box, .size = size};
}

void BoxCollider::SetSize(const Vec3& local) {
    size = local;
    ShapeChanged();
}

}  // namespace scurry
