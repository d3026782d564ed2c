// State of the gamepad device.
#pragma once

#include "platform/core/Math.h"

namespace scurry {

/// The first gamepad, as of the latest InputSystem::Update. A disconnected gamepad reads at rest.
struct Gamepad {
    bool connected = false;
    bool buttonSouth = false;
    Vec2 leftStick{0.0f};  ///< −1 to 1 on each axis, y up
};

}  // namespace scurry
