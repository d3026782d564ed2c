// One UI graphic under a screen point.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/Graphic.h"

namespace scurry {

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    /// The point that was cast, pixels.
    Vec2 screenPosition{0, 0};
};

}  // namespace scurry
