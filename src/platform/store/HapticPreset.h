// The seven feedback presets a haptics plug-in plays; the game's HapticForce maps onto them one
// to one, by value.
#pragma once

#include <cstdint>

namespace scurry {

enum class HapticPreset : std::int32_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
};

}  // namespace scurry
