// A procedural mesh as designers write it: record type "Mesh", a shape and its few dimensions in
// world units, centred on its node's origin. The renderer's component layer builds the geometry.
#pragma once

#include "platform/core/Fields.h"
#include "platform/core/Math.h"
#include "platform/data/Faults.h"

#include <span>
#include <string>

namespace scurry {

class MeshAsset final : public Asset {
  public:
    static constexpr std::string_view kTypeName = "Mesh";

    /// "procedural" is a mesh the game builds in code and registered with the renderer under
    /// the name in `procedural` (the end-of-level bus).
    enum class Shape { Box, Sphere, Capsule, Cylinder, Plane, Procedural };
    enum class Axis { X, Y, Z };

    void Fields(FieldVisitor& f);
    /// Sizes the shape needs must be positive; segments lie in [3, 256]; a procedural shape
    /// names its mesh. Whether that name is registered is checked by the renderers that draw it.
    void Validate(Faults& faults) const;

    Shape shape = Shape::Box;
    /// Box and procedural: full extents. Plane: width x and depth z; y is ignored.
    Vec3 size{1, 1, 1};
    float radius = 0.5f;  ///< sphere, capsule, cylinder
    /// Capsule: end to end, caps included. Cylinder: height.
    float height = 2.0f;
    Axis axis = Axis::Y;     ///< the capsule's long axis
    int segments = 24;       ///< around the circle of a sphere, capsule or cylinder
    std::string procedural;  ///< the registered name of a procedural mesh
};

std::span<const EnumEntry> EnumEntries(MeshAsset::Shape);
std::span<const EnumEntry> EnumEntries(MeshAsset::Axis);

}  // namespace scurry
