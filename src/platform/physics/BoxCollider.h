#pragma once

#include "platform/physics/Collider.h"

namespace scurry {

class BoxCollider final : public Collider {
    SCURRY_COMPONENT(BoxCollider)

  public:
    void Fields(FieldVisitor& f) override;
    ColliderShape Shape() const override;

    /// Full edge lengths in the node's local units; negative ones are taken as positive.
    Vec3 Size() const { return size; }
    void SetSize(const Vec3& local);

  private:
    Vec3 size{1};
};

}  // namespace scurry
