/*
 * Draws all its numbers from one shared engine, so each draw shifts what later callers get.
 */
#include "platform/core/Random.h"

#include <algorithm>
#include <random>

namespace scurry::Random {

namespace {
std::mt19937_64& Engine() {
    static std::mt19937_64 engine{std::random_device{}()};
    return engine;
}

// 24 random bits mapped onto [0, 1] with both ends reachable.
float UnitInclusive() {
    constexpr std::uint64_t kSteps = (1u << 24) - 1;
    // Keeps the top 24 bits, which a float holds exactly; all ones give 16777215 / 16777215 = 1.
    return static_cast<float>(Engine()() >> 40) / static_cast<float>(kSteps);
}
}  // namespace

void Seed(std::uint64_t seed) {
    Engine().seed(seed);
}

int Range(int min, int max) {
    if (min >= max) return min;
    // Widened first, since INT_MAX - INT_MIN overflows an int.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Engine()() % span));
}

float Range(float min, float max) {
    float value = min + (max - min) * UnitInclusive();
    float low = std::min(min, max), high = std::max(min, max);
    // Rounding could land just past an end.
    return std::clamp(value, low, high);
}

float Value() {
    return UnitInclusive();
}

Vec2 InsideUnitCircle() {
    while (true) {
        Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        // Redrawing points from the square's corners keeps the density even.
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace scurry::Random
