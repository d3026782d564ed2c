#include "platform/render/Sprites.h"

#include "platform/core/Math.h"
#include "platform/render/RenderError.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace scurry {

namespace {

// Shapes are signed distance functions on the square [−1, 1]² (y up): negative inside.
using Shape = std::function<float(Vec2)>;

struct Layer {
    Shape shape;
    float grey;
    float alpha;
};

float Circle(Vec2 p, Vec2 centre, float radius) {
    return glm::length(p - centre) - radius;
}

float RoundedBox(Vec2 p, Vec2 centre, Vec2 half, float radius) {
    const Vec2 q = glm::abs(p - centre) - half + Vec2(radius);
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Segment(Vec2 p, Vec2 a, Vec2 b, float radius) {
    const Vec2 pa = p - a, ba = b - a;
    const float t = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * t) - radius;
}

// Signed distance to a closed polygon, sign from the even-odd rule.
float Polygon(Vec2 p, const std::vector<Vec2>& points) {
    float best = glm::dot(p - points[0], p - points[0]);
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vec2 e = points[j] - points[i], w = p - points[i];
        const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        best = std::min(best, glm::dot(b, b));
        if ((points[i].y > p.y) != (points[j].y > p.y) &&
            p.x < (points[j].x - points[i].x) * (p.y - points[i].y) / (points[j].y - points[i].y) +
                      points[i].x) {
            inside = !inside;
        }
    }
    return (inside ? -1.0f : 1.0f) * std::sqrt(best);
}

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
    const float wedge = (std::abs(q.y) - 0.75f * q.x) * 0.8f;
    const float arcs = std::min(std::abs(glm::length(q) - 0.62f), std::abs(glm::length(q) - 0.84f));
    return std::max(arcs - 0.045f, wedge);
}

float Slash(Vec2 p, float radius) {
    return Segment(p, {-0.72f, 0.72f}, {0.72f, -0.72f}, radius);
}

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

std::vector<Layer> Layers(std::string_view name) {
    if (name == "white" || name == "panel") return {{[](Vec2) { return -10.0f; }, 1, 1}};
    if (name == "panel_rounded") {
        return {{[](Vec2 p) { return RoundedBox(p, {0, 0}, {1, 1}, 0.9f); }, 1, 1}};
    }
    if (name == "circle") return {{[](Vec2 p) { return Circle(p, {0, 0}, 0.97f); }, 1, 1}};
    if (name == "star") {
        return {{Star, 0.78f, 1}, {[](Vec2 p) { return Star(p) + 0.09f; }, 1, 1}};
    }
    if (name == "star_empty") {
        return {{Star, 1, 0.28f}, {[](Vec2 p) { return std::abs(Star(p) + 0.05f) - 0.05f; }, 1, 1}};
    }
    if (name == "checkpoint_marker") {
        return {{[](Vec2 p) {
                     return Circle(p, {0, 0}, 0.97f);
                 },
                 1, 1},
                {[](Vec2 p) {
                     return Circle(p, {0, 0}, 0.74f);
                 },
                 0.62f, 1}};
    }
    if (name == "hand") {
        return {{[](Vec2 p) { return Hand(p) - 0.07f; }, 0.12f, 1},
                {Hand, 1, 1},
                {HandCreases, 0.45f, 1}};
    }
    if (name == "haptic_on") {
        return {{Phone, 1, 1}, {PhoneScreen, 0.55f, 1}, {Waves, 1, 1}};
    }
    if (name == "haptic_off") {
        // The slash cuts a transparent gap through the phone so it reads at small sizes.
        auto cut = [](Shape shape) {
            return [shape](Vec2 p) { return std::max(shape(p), -Slash(p, 0.17f)); };
        };
        return {{cut(Phone), 1, 1},
                {cut(PhoneScreen), 0.55f, 1},
                {[](Vec2 p) { return Slash(p, 0.08f); }, 1, 1}};
    }
    throw RenderError("unknown sprite \"" + std::string(name) + "\"");
}

struct Pixel {
    float grey = 1;
    float alpha = 0;
};

// Non-premultiplied "over": the layer's grey shows through its coverage.
void Over(Pixel& below, float grey, float alpha) {
    const float out = alpha + below.alpha * (1 - alpha);
    if (out <= 0) return;
    below.grey = (grey * alpha + below.grey * below.alpha * (1 - alpha)) / out;
    below.alpha = out;
}

}  // namespace

float SpriteSliceBorder(std::string_view name) {
    return name == "panel_rounded" ? 0.5f : 0.0f;
}

Bitmap RasterizeSprite(std::string_view name, int size) {
    if (size < 8) throw RenderError("sprite size must be at least 8, got " + std::to_string(size));
    const std::vector<Layer> layers = Layers(name);
    Bitmap image = Bitmap::Filled(size, size, 255, 255, 255, 0);
    const float pixelsPerUnit = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Vec2 p{(x + 0.5f) / pixelsPerUnit - 1, 1 - (y + 0.5f) / pixelsPerUnit};
            Pixel pixel;
            for (const Layer& layer : layers) {
                const float coverage =
                    std::clamp(0.5f - layer.shape(p) * pixelsPerUnit, 0.0f, 1.0f);
                Over(pixel, layer.grey, coverage * layer.alpha);
            }
            std::uint8_t* out = image.At(x, y);
            const auto grey = static_cast<std::uint8_t>(std::lround(pixel.grey * 255));
            out[0] = out[1] = out[2] = grey;
            out[3] = static_cast<std::uint8_t>(std::lround(pixel.alpha * 255));
        }
    }
    return image;
}

}  // namespace scurry
