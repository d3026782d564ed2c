// An axis-aligned rectangle in UI space (canvas units or screen pixels), y up.
#pragma once

#include "platform/core/Math.h"

namespace scurry {

struct Rect {
    Vec2 min{0, 0};  ///< bottom-left corner
    Vec2 size{0, 0};

    Vec2 Max() const { return min + size; }
    Vec2 Center() const { return min + size * 0.5f; }
    bool operator==(const Rect&) const = default;
};

}  // namespace scurry
