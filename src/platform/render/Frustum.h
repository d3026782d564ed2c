// The six planes of a view volume, for skipping meshes that cannot show.
#pragma once

#include "platform/core/Math.h"

#include <array>

namespace scurry {

class Frustum {
  public:
    /// The volume that `viewProjection` maps into clip space (perspective or orthographic).
    static Frustum FromMatrix(const Mat4& viewProjection);

    /// False only when the sphere lies wholly outside; spheres near a corner may pass.
    bool IntersectsSphere(const Vec3& centre, float radius) const;

  private:
    std::array<Vec4, 6> planes_{};  // xyz: inward normal (unit length), w: offset
};

}  // namespace scurry
