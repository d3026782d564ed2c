// The end-of-level bus: a rounded body with a window band over a white stripe, a door on each
// side, a windscreen under a destination sign, bumpers, lights and four wheels with hub caps, in
// one mesh so that one blend shape swells all of it together.
//
// The blend shape follows the game's bus: at weight 100 it is the plain bus, exactly `size`; as
// the weight falls towards 0 (the bus filling up) the body bloats, widest in the middle of its
// length, while its bottom stays on the ground.
#pragma once

#include "platform/render/Mesh.h"

namespace scurry {

/// A bus of full extents `size` (width x, height y, length z; the front at +Z). Every size
/// component must be positive.
Mesh BuildBusMesh(const Vec3& size);

/// Where the bloated bus (weight 0) carries a point of the plain bus of `size`.
Vec3 BloatBusPoint(const Vec3& size, const Vec3& point);

}  // namespace scurry
