// Names a mesh uploaded to a renderer. Zero is no mesh; a handle whose mesh was unloaded stops
// drawing because its generation no longer matches.
#pragma once

#include <cstdint>

namespace scurry {

struct MeshHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool IsNull() const { return index == 0; }
    bool operator==(const MeshHandle&) const = default;
};

}  // namespace scurry
