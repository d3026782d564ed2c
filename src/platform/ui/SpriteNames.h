// The sprites by name: the pictures a UI image may show, each drawn from shapes instead of loaded
// from a file. The engine has "white", a plain square; the game registers its own pictures before
// it loads data or opens a renderer (whose atlas draws every sprite registered then).
#pragma once

#include "platform/core/Math.h"

#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace scurry {

/// One layer of a sprite: a shape as a signed distance on the square [-1, 1]² (y up, negative
/// inside; SpriteShapes.h has the usual ones), drawn over the layers below in `grey` with
/// opacity `alpha`. A UI image tints the grey with its colour.
struct SpriteLayer {
    std::function<float(Vec2)> shape;
    float grey = 1;
    float alpha = 1;
};

struct SpriteDrawing {
    std::vector<SpriteLayer> layers;
    /// Share of the side kept unstretched at each corner when drawn nine-sliced; 0 stretches.
    float sliceBorder = 0;
};

/// Adds sprite `name`, or replaces the drawing of one already there.
void RegisterSprite(std::string_view name, SpriteDrawing drawing);
/// Every sprite, in the order registered: "white" first.
std::span<const std::string_view> SpriteNames();
bool IsSpriteName(std::string_view name);
/// Null for a name that is not registered.
const SpriteDrawing* FindSprite(std::string_view name);

}  // namespace scurry
