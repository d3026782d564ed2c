// How a mesh's surface looks: one colour, lit by the sun unless it glows on its own.
#pragma once

#include "platform/core/Math.h"

namespace scurry {

struct Material {
    Rgba baseColour{1, 1, 1, 1};
    /// Alpha-blended with what lies behind (alpha from baseColour.a), drawn after the opaque
    /// meshes, furthest first. Transparent meshes cast no shadow.
    bool transparent = false;
    /// Shows baseColour as it is, without sun, shade or shadow: markers and other UI-like
    /// objects in the world. Fog still applies.
    bool unlit = false;
    bool castsShadow = true;

    bool operator==(const Material&) const = default;
};

}  // namespace scurry
