// Sprites for the engine's render tests, which run without the game: plain stand-ins under the
// names the tests use, registered before any test makes a renderer (whose atlas draws them).
#include "platform/ui/SpriteNames.h"
#include "platform/ui/SpriteShapes.h"

namespace scurry {
namespace {

const bool registered = [] {
    using namespace SpriteShape;
    RegisterSprite("panel", {{{[](Vec2) { return -10.0f; }, 1, 1}}, 0});
    RegisterSprite("panel_rounded", {{{[](Vec2 p) {
                                           return RoundedBox(p, {0, 0}, {1, 1}, 0.9f);
                                       },
                                       1, 1}},
                                     0.5f});
    RegisterSprite("circle", {{{[](Vec2 p) { return Circle(p, {0, 0}, 0.97f); }, 1, 1}}, 0});
    // A diamond: opaque in the middle, clear in the corners, like the game's star.
    RegisterSprite(
        "star",
        {{{[](Vec2 p) { return (std::abs(p.x) + std::abs(p.y) - 0.95f) * 0.7f; }, 1, 1}}, 0});
    RegisterSprite("hand", {{{[](Vec2 p) {
                                  return Segment(p, {0, -0.6f}, {0, 0.6f}, 0.3f);
                              },
                              1, 1}},
                            0});
    return true;
}();

}  // namespace
}  // namespace scurry
