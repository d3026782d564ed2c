/*
 * Describes a sphere collider by its radius alone; a new radius is stored before the shape change
 * is announced.
 */
#include "platform/physics/SphereCollider.h"

namespace scurry {

void SphereCollider::Fields(FieldVisitor& f) {
    Collider::Fields(f);
    f("radius", radius);
}

ColliderShape SphereCollider::Shape() const {
    return {.kind = ColliderShape::Kind::Sphere, .radius = radius};
}

void SphereCollider::SetRadius(float local) {
    radius = local;
    ShapeChanged();
}

}  // namespace scurry
