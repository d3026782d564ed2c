// Where the sun's shadow map lies: an orthographic box along the sun's direction over the square
// of ground the camera looks at.
#pragma once

#include "platform/core/Math.h"
#include "platform/render/CameraView.h"
#include "platform/render/RenderFrame.h"

namespace scurry {

/// World to the shadow map's clip space. The square is centred where the camera's view meets
/// the ground (y = 0) and snapped to whole texels of a `mapSize` map, so shadows hold still
/// while the camera glides.
Mat4 SunViewProjection(const CameraView& camera, const Sun& sun, const ShadowSettings& shadow,
                       int mapSize);

}  // namespace scurry
