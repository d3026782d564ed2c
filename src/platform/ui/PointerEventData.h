// What a pointer handler is told about the pointer. All positions are screen pixels from the
// bottom-left corner, y up.
#pragma once

#include "platform/core/Math.h"

namespace scurry {

struct PointerEventData {
    Vec2 position{0, 0};
    /// Where the current press began.
    Vec2 pressPosition{0, 0};
    /// Movement since the previous pointer sample.
    Vec2 delta{0, 0};
};

}  // namespace scurry
