// What a point query does with a fraction of the path's length outside [0, 1].
#pragma once

#include "platform/core/Fields.h"

#include <span>

namespace scurry {

enum class EndOfPathInstruction : int {
    /// Wraps round: 1.25 is 0.25, −0.25 is 0.75.
    Loop = 0,
    /// Back and forth: 1.25 is 0.75 on the way back, 2.25 is 0.25 going forward again.
    Reverse = 1,
    /// Clamps to the ends.
    Stop = 2,
};

inline std::span<const EnumEntry> EnumEntries(EndOfPathInstruction) {
    static constexpr EnumEntry entries[] = {{"Loop", 0}, {"Reverse", 1}, {"Stop", 2}};
    return entries;
}

}  // namespace scurry
