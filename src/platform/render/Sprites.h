// The registered sprites (SpriteNames.h) as pictures, drawn from their shapes at start-up. Each
// is a white (or grey) shape on a transparent square; a UI image tints it with its colour.
#pragma once

#include "platform/render/Bitmap.h"
#include "platform/ui/SpriteNames.h"

#include <span>
#include <string_view>

namespace scurry {

/// Share of the sprite's side kept unstretched at each corner when drawn nine-sliced; 0 for
/// sprites that simply stretch (and for a name that is not registered).
float SpriteSliceBorder(std::string_view name);

/// Draws sprite `name` at `size` × `size` pixels. Throws RenderError for an unknown name or a
/// size below 8.
Bitmap RasterizeSprite(std::string_view name, int size);

}  // namespace scurry
