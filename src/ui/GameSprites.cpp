/*
 * Builds pictures from functions that give a point's signed distance to a shape's edge, negative
 * inside. The smaller of two distances joins shapes, the larger keeps their overlap, a negated one
 * cuts away, and adding or subtracting a constant shrinks or grows the outline. Coordinates run
 * from about −1 to 1 with y upwards. Registration stacks the shapes as layers, the first at the
 * bottom, under the sprite's name.
 */
#include "ui/GameSprites.h"

#include "platform/ui/SpriteNames.h"
#include "platform/ui/SpriteShapes.h"

#include <algorithm>
#include <cmath>

namespace scurry {

namespace {

using namespace SpriteShape;
using Shape = std::function<float(Vec2)>;

std::vector<Vec2> StarPoints(float outer, float inner) {
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        const float angle = kPi / 2 + kPi * static_cast<float>(i) / 5;
        const float r = i % 2 == 0 ? outer : inner;
        points.push_back(Vec2(std::cos(angle), std::sin(angle)) * r + Vec2(0, -0.06f));
    }
    return points;
}

float Star(Vec2 p) {
    // Built on the first call only, as the function runs for each sampled point.
    static const std::vector<Vec2> points = StarPoints(0.98f, 0.42f);
    return Polygon(p, points) + 0.03f;  // the offset rounds the tips a little
}

float Phone(Vec2 p) {
    return RoundedBox(p, {0, 0}, {0.3f, 0.56f}, 0.12f);
}
float PhoneScreen(Vec2 p) {
    return RoundedBox(p, {0, 0.03f}, {0.21f, 0.4f}, 0.04f);
}

// Vibration marks: two arcs on each side of the phone, limited to a wedge about the horizontal.
float Waves(Vec2 p) {
    const Vec2 q{std::abs(p.x), p.y};
    // Negative where |y| < 0.75x; the factor 0.8 is 1 / √(1 + 0.75²), which makes the value a true
    // distance. At (0.62, 0) the result is −0.045, inside an arc; at (0, 0.62) the wedge gives
    // 0.496, outside.
    const float wedge = (std::abs(q.y) - 0.75f * q.x) * 0.8f;
    const float arcs = std::min(std::abs(glm::length(q) - 0.62f), std::abs(glm::length(q) - 0.84f));
    return std::max(arcs - 0.045f, wedge);
}

float Slash(Vec2 p, float radius) {
    return Segment(p, {-0.72f, 0.72f}, {0.72f, -0.72f}, radius);
}

// A palm joined to one raised finger, three short folded ones and a slanting thumb.
float Hand(Vec2 p) {
    float d = RoundedBox(p, {0.06f, -0.3f}, {0.4f, 0.36f}, 0.2f);
    d = std::min(d, Segment(p, {-0.16f, -0.1f}, {-0.16f, 0.72f}, 0.14f));
    d = std::min(d, Segment(p, {0.07f, -0.05f}, {0.07f, 0.14f}, 0.13f));
    d = std::min(d, Segment(p, {0.28f, -0.08f}, {0.28f, 0.08f}, 0.12f));
    d = std::min(d, Segment(p, {0.45f, -0.12f}, {0.45f, 0.0f}, 0.1f));
    d = std::min(d, Segment(p, {-0.3f, -0.38f}, {-0.58f, -0.08f}, 0.12f));
    return d;
}

float HandCreases(Vec2 p) {
    float d = Segment(p, {-0.03f, -0.02f}, {-0.03f, 0.16f}, 0.018f);
    d = std::min(d, Segment(p, {0.18f, -0.04f}, {0.18f, 0.12f}, 0.018f));
    d = std::min(d, Segment(p, {0.37f, -0.06f}, {0.37f, 0.06f}, 0.018f));
    return d;
}

// A chequered flag on a pole, leaning into the wind: the finish of the progress bar.
float FlagPole(Vec2 p) {
    return Segment(p, {-0.5f, -0.82f}, {-0.5f, 0.78f}, 0.08f);
}
float FlagCloth(Vec2 p) {
    return RoundedBox(p, {0.08f, 0.38f}, {0.52f, 0.36f}, 0.06f);
}
// Three columns by two rows of cells over the cloth; the dark ones alternate.
float FlagChequers(Vec2 p) {
    float d = 10;
    // Cell centres lie twice the half-size apart, so cells meet without gaps; the dark ones are
    // (0, 0), (1, 1) and (2, 0).
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 2; ++row)
            if ((column + row) % 2 == 0)
                d = std::min(d, RoundedBox(p,
                                           {-0.27f + 0.35f * static_cast<float>(column),
                                            0.2f + 0.36f * static_cast<float>(row)},
                                           {0.175f, 0.18f}, 0));
    // Clipping to the cloth keeps the outer cells within its rounded corners.
    return std::max(d, FlagCloth(p));
}

// The slash cuts a transparent gap through the phone so that it reads at small sizes.
Shape CutBySlash(Shape shape) {
    // The gap's radius of 0.17 against 0.08 for the slash drawn in it leaves 0.09 clear on each
    // side.
    return [shape](Vec2 p) { return std::max(shape(p), -Slash(p, 0.17f)); };
}

SpriteDrawing Drawing(std::vector<SpriteLayer> layers, float sliceBorder = 0) {
    return {std::move(layers), sliceBorder};
}

}  // namespace

void RegisterGameSprites() {
    // Far inside at every point, so the panel fills its whole square.
    RegisterSprite("panel", Drawing({{[](Vec2) { return -10.0f; }, 1, 1}}));
    RegisterSprite("panel_rounded", Drawing({{[](Vec2 p) {
                                                  return RoundedBox(p, {0, 0}, {1, 1}, 0.9f);
                                              },
                                              1, 1}},
                                            0.5f));
    RegisterSprite("circle", Drawing({{[](Vec2 p) { return Circle(p, {0, 0}, 0.97f); }, 1, 1}}));
    RegisterSprite("star",
                   Drawing({{Star, 0.78f, 1}, {[](Vec2 p) { return Star(p) + 0.09f; }, 1, 1}}));
    // The second layer is the band where Star(p) lies between −0.1 and 0, an outline just within
    // the edge.
    RegisterSprite("star_empty",
                   Drawing({{Star, 1, 0.28f},
                            {[](Vec2 p) { return std::abs(Star(p) + 0.05f) - 0.05f; }, 1, 1}}));
    RegisterSprite("checkpoint_marker", Drawing({{[](Vec2 p) {
                                                      return Circle(p, {0, 0}, 0.97f);
                                                  },
                                                  1, 1},
                                                 {[](Vec2 p) {
                                                      return Circle(p, {0, 0}, 0.74f);
                                                  },
                                                  0.62f, 1}}));
    RegisterSprite("finish_flag",
                   Drawing({{FlagPole, 1, 1}, {FlagCloth, 1, 1}, {FlagChequers, 0.18f, 1}}));
    // Growing the hand by 0.07 puts a rim behind it.
    RegisterSprite("hand", Drawing({{[](Vec2 p) { return Hand(p) - 0.07f; }, 0.12f, 1},
                                    {Hand, 1, 1},
                                    {HandCreases, 0.45f, 1}}));
    RegisterSprite("haptic_on", Drawing({{Phone, 1, 1}, {PhoneScreen, 0.55f, 1}, {Waves, 1, 1}}));
    RegisterSprite("haptic_off", Drawing({{CutBySlash(Phone), 1, 1},
                                          {CutBySlash(PhoneScreen), 0.55f, 1},
                                          {[](Vec2 p) { return Slash(p, 0.08f); }, 1, 1}}));
}

}  // namespace scurry
