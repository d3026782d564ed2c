// One camera pose: an offset from a target point, a fixed rotation and a field of view.
// A plain record: every value comes from the designer's data, none from here.
#pragma once

#include "common/TweenSettings.h"
#include "platform/core/Math.h"

namespace scurry {

struct CamData {
    Vec3 position{0, 0, 0};  ///< relative to the target point, world axes
    Vec3 rotation{0, 0, 0};  ///< Euler angles, degrees
    float fov = 0;           ///< vertical, degrees
    TweenSettings tween;     ///< how a tween reaches this pose; the loop count is not used

    void Fields(FieldVisitor& f) {
        f("position", position);
        f("rotation", rotation);
        f("fov", fov);
        f("tween", tween);
    }
};

}  // namespace scurry
