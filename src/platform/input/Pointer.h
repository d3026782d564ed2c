// State of the pointer device, readable by anyone who needs the raw pointer (the UI event system).
#pragma once

#include "platform/core/Math.h"

namespace scurry {

/// The mouse, or the first finger on a touch screen, as of the latest InputSystem::Update.
/// Positions are pixels from the bottom-left corner of the screen, y up.
struct Pointer {
    Vec2 position{0.0f};
    Vec2 delta{0.0f};                ///< pixels moved during the latest update; zero when still
    bool pressed = false;            ///< the button or the finger is down
    bool pressedThisFrame = false;   ///< went down during the latest update, even if up again
    bool releasedThisFrame = false;  ///< went up during the latest update
};

}  // namespace scurry
