// The seven haptic presets a game event can ask for.
#pragma once

#include "platform/core/Fields.h"

#include <cstdint>
#include <span>

namespace scurry {

enum class HapticForce : std::int32_t {
    Selection,
    Success,
    Warning,
    Failure,
    Light,
    Medium,
    Heavy
};

inline std::span<const EnumEntry> EnumEntries(HapticForce) {
    static constexpr EnumEntry entries[]{{"Selection", 0}, {"Success", 1}, {"Warning", 2},
                                         {"Failure", 3},   {"Light", 4},   {"Medium", 5},
                                         {"Heavy", 6}};
    return entries;
}

}  // namespace scurry
