#include "platform/ui/SpriteNames.h"

#include <algorithm>
#include <array>

namespace scurry {

namespace {
constexpr std::array<std::string_view, 10> kNames = {
    "white", "panel",     "panel_rounded", "circle", "star", "star_empty", "checkpoint_marker",
    "hand",  "haptic_on", "haptic_off"};
}

std::span<const std::string_view> SpriteNames() {
    return kNames;
}

bool IsSpriteName(std::string_view name) {
    return std::find(kNames.begin(), kNames.end(), name) != kNames.end();
}

}  // namespace scurry
