// The game's UI pictures, drawn from shapes at start-up instead of loaded from files. Each is a
// white (or grey) shape on a transparent square; a UI image tints it with its colour.
#pragma once

#include "platform/render/Bitmap.h"
#include "platform/ui/SpriteNames.h"

#include <span>
#include <string_view>

namespace scurry {

/// Share of the sprite's side kept unstretched at each corner when drawn nine-sliced; 0 for
/// sprites that simply stretch.
float SpriteSliceBorder(std::string_view name);

/// Draws sprite `name` at `size` × `size` pixels. Throws RenderError for an unknown name or a
/// size below 8.
Bitmap RasterizeSprite(std::string_view name, int size);

}  // namespace scurry
