/*
 * Computes each signed distance from plain vector arithmetic, with no state between calls.
 */
#include "platform/ui/SpriteShapes.h"

#include <algorithm>
#include <cmath>

namespace scurry::SpriteShape {

float Circle(Vec2 p, Vec2 centre, float radius) {
    return glm::length(p - centre) - radius;
}

float RoundedBox(Vec2 p, Vec2 centre, Vec2 half, float radius) {
    // Measures from the box shrunk by the radius; taking the radius off at the end rounds the
    // corners. The max term is the distance outside that inner box, the min term the depth within
    // it.
    const Vec2 q = glm::abs(p - centre) - half + Vec2(radius);
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Segment(Vec2 p, Vec2 a, Vec2 b, float radius) {
    const Vec2 pa = p - a, ba = b - a;
    const float t = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * t) - radius;
}

float Polygon(Vec2 p, const std::vector<Vec2>& points) {
    // Needs at least one point. Squared distances are compared, leaving a single root for the end.
    float best = glm::dot(p - points[0], p - points[0]);
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vec2 e = points[j] - points[i], w = p - points[i];
        const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        best = std::min(best, glm::dot(b, b));
        // Each edge crossed to the right of p flips the side.
        if ((points[i].y > p.y) != (points[j].y > p.y) &&
            p.x < (points[j].x - points[i].x) * (p.y - points[i].y) / (points[j].y - points[i].y) +
                      points[i].x) {
            inside = !inside;
        }
    }
    return (inside ? -1.0f : 1.0f) * std::sqrt(best);
}

}  // namespace scurry::SpriteShape
