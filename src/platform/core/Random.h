// The one global random source. Unseeded (from the operating system) until Seed is called; the
// same seed and the same calls give the same numbers.
#pragma once

#include "platform/core/Math.h"

#include <cstdint>

namespace scurry::Random {

void Seed(std::uint64_t seed);
/// Uniform integer in [min, max): the upper bound is excluded; min >= max returns min.
int Range(int min, int max);
/// Uniform float in [min, max], both ends included; still between the two when min > max.
float Range(float min, float max);
/// Uniform in [0, 1], both ends included.
float Value();
/// Uniform point in the unit disc.
Vec2 InsideUnitCircle();

}  // namespace scurry::Random
