// The sprites by name: the pictures a UI image may show. The renderer draws each of them.
#pragma once

#include <span>
#include <string_view>

namespace scurry {

/// "white", "panel", "panel_rounded", "circle", "star", "star_empty", "checkpoint_marker",
/// "hand", "haptic_on", "haptic_off".
std::span<const std::string_view> SpriteNames();
bool IsSpriteName(std::string_view name);

}  // namespace scurry
