// How each haptic preset feels on a gamepad, for the rumble back end of the window driver.
#pragma once

#include "platform/store/HapticPreset.h"

namespace scurry {

/// One rumble pulse: motor strength in [0, 1] for a length in seconds.
struct Rumble {
    float strength = 0;
    float seconds = 0;

    bool operator==(const Rumble&) const = default;
};

/// The pulse that stands for preset on a gamepad; {0, 0} for a value outside the seven.
Rumble RumbleFor(HapticPreset preset);

}  // namespace scurry
