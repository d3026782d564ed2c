// How a tween with several loops repeats.
#pragma once

#include "platform/core/Fields.h"

#include <span>

namespace scurry {

enum class LoopType : int {
    /// Every loop plays from the start value to the end value again.
    Restart = 0,
    /// Loops alternate between forward and backward legs; each leg counts as one loop, so two
    /// loops go there and back. A backward leg plays the forward curve in reverse.
    Yoyo = 1,
    /// Every loop goes on from where the previous one ended, by the same change.
    Incremental = 2,
};

inline std::span<const EnumEntry> EnumEntries(LoopType) {
    static constexpr EnumEntry entries[] = {{"Restart", 0}, {"Yoyo", 1}, {"Incremental", 2}};
    return entries;
}

}  // namespace scurry
