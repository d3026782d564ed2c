// Ready-made frames that show the renderer at work: the look of a level in play, and a crowded
// field for measuring. Tests, benchmarks and the demo program draw them. The HUD of the sample
// shows the game's sprites: register them (RegisterGameSprites) before the renderer is made.
#pragma once

#include "platform/render/GlRenderer.h"
#include "platform/render/RenderFrame.h"

namespace scurry {

/// A crossing in play: grass, a two-lane road with cars, water, a crowd of characters, the
/// bus, floating texts and the HUD with a menu panel, for a `width` × `height` pixel viewport.
RenderFrame BuildSampleScene(GlRenderer& renderer, int width, int height);

/// `count` boxes, capsules and spheres in rows on a ground plane under the same camera.
RenderFrame BuildCrowdedScene(GlRenderer& renderer, int count, int width, int height);

}  // namespace scurry
