// Where a text block sits inside its rect (UI) or around its node (world space).
#pragma once

#include "platform/core/Fields.h"

#include <span>

namespace scurry {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

inline std::span<const EnumEntry> EnumEntries(HorizontalAlignment) {
    static constexpr EnumEntry entries[]{{"Left", 0}, {"Center", 1}, {"Right", 2}};
    return entries;
}

inline std::span<const EnumEntry> EnumEntries(VerticalAlignment) {
    static constexpr EnumEntry entries[]{{"Top", 0}, {"Middle", 1}, {"Bottom", 2}};
    return entries;
}

}  // namespace scurry
