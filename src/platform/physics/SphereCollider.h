#pragma once

#include "platform/physics/Collider.h"

namespace scurry {

class SphereCollider final : public Collider {
    SCURRY_COMPONENT(SphereCollider)

  public:
    void Fields(FieldVisitor& f) override;
    ColliderShape Shape() const override;

    /// Local units, scaled by the largest axis of the node's scale.
    float Radius() const { return radius; }
    void SetRadius(float local);

  private:
    float radius = 0.5f;
};

}  // namespace scurry
