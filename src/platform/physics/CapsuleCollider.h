#pragma once

#include "platform/physics/Collider.h"

namespace scurry {

class CapsuleCollider final : public Collider {
    SCURRY_COMPONENT(CapsuleCollider)

  public:
    void Fields(FieldVisitor& f) override;
    ColliderShape Shape() const override;

    /// Local units, scaled by the larger of the node's two scale axes across the capsule.
    float Radius() const { return radius; }
    void SetRadius(float local);
    /// End to end, caps included, in local units along the axis; never less than two radii.
    float Height() const { return height; }
    void SetHeight(float local);
    /// The node axis the capsule lies along: 0 = X, 1 = Y, 2 = Z.
    int Axis() const { return axis; }
    void SetAxis(int index);

  private:
    float radius = 0.5f;
    float height = 2;
    int axis = 1;
};

}  // namespace scurry
