// Shapes to draw sprites with: signed distances on the square [-1, 1]² (y up), negative inside.
// Combine them with std::min (union), std::max (intersection) and an offset (grow or shrink).
#pragma once

#include "platform/core/Math.h"

#include <vector>

namespace scurry::SpriteShape {

float Circle(Vec2 p, Vec2 centre, float radius);
/// A box of half extents `half` with corners rounded by `radius`.
float RoundedBox(Vec2 p, Vec2 centre, Vec2 half, float radius);
/// A capsule round the segment from `a` to `b`.
float Segment(Vec2 p, Vec2 a, Vec2 b, float radius);
/// A closed polygon, inside by the even-odd rule.
float Polygon(Vec2 p, const std::vector<Vec2>& points);

}  // namespace scurry::SpriteShape
