// Volume enclosed by a closed mesh (divergence theorem). It comes out positive only when every
// triangle winds counter-clockwise about its outward side, and right only when no face is missing.
#pragma once

#include "platform/core/Math.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace scurry::test {

inline float SignedVolume(const std::vector<Vec3>& positions,
                          const std::vector<std::uint32_t>& indices) {
    float volume = 0;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vec3& a = positions[indices[i]];
        const Vec3& b = positions[indices[i + 1]];
        const Vec3& c = positions[indices[i + 2]];
        volume += glm::dot(a, glm::cross(b, c)) / 6;
    }
    return volume;
}

}  // namespace scurry::test
