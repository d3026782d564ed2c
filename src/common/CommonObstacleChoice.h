// The vehicle kind of ordinary road lanes.
#pragma once

#include "platform/core/Fields.h"

#include <cstdint>
#include <span>

namespace scurry {

enum class CommonObstacleChoice : std::int32_t {
    CarOrBike = 0,  ///< each level draws once whether its ordinary roads carry cars or bikes
    OnlyBike = 1,
    OnlyCar = 2,
};

inline std::span<const EnumEntry> EnumEntries(CommonObstacleChoice) {
    static constexpr EnumEntry entries[]{{"CarOrBike", 0}, {"OnlyBike", 1}, {"OnlyCar", 2}};
    return entries;
}

}  // namespace scurry
