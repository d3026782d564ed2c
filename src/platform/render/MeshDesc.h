// Procedural meshes as designers describe them in data: a shape and its few dimensions.
// All sizes are world units; every mesh is centred on its node's origin.
#pragma once

#include "platform/core/Math.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace scurry {

/// The primitives, and Procedural: a mesh the game registered by name (ProceduralMeshes.h).
enum class MeshShape { Box, Sphere, Capsule, Cylinder, Plane, Procedural };

enum class Axis { X, Y, Z };

struct MeshDesc {
    MeshShape shape = MeshShape::Box;
    /// Box and procedural: full extents. Plane: width `size.x` and depth `size.z`; y is
    /// ignored.
    Vec3 size{1, 1, 1};
    float radius = 0.5f;  ///< sphere, capsule, cylinder
    /// Capsule: end to end, caps included; below 2 × radius it is a sphere. Cylinder: height.
    float height = 2.0f;
    Axis axis = Axis::Y;     ///< the capsule's long axis
    int segments = 16;       ///< around the circle of a sphere, capsule or cylinder; 3 to 256
    std::string procedural;  ///< the registered name of a procedural mesh

    bool operator==(const MeshDesc&) const = default;

    static MeshDesc Box(const Vec3& size);
    static MeshDesc Sphere(float radius, int segments = 16);
    static MeshDesc Capsule(float radius, float height, Axis axis = Axis::Y, int segments = 16);
    static MeshDesc Cylinder(float radius, float height, int segments = 16);
    static MeshDesc Plane(float width, float depth);
    /// The procedural mesh registered as `name`, built at full extents `size`.
    static MeshDesc Procedural(std::string name, const Vec3& size);
};

/// The first fault of `desc` as a sentence ("sphere radius must be positive, got -1"), or
/// nothing when it describes a buildable mesh.
std::optional<std::string> Validate(const MeshDesc& desc);

/// Data names of the shapes: "box", "sphere", "capsule", "cylinder", "plane", "procedural".
std::span<const std::string_view> MeshShapeNames();
std::string_view MeshShapeName(MeshShape shape);
std::optional<MeshShape> MeshShapeFromName(std::string_view name);

struct MeshDescHash {
    size_t operator()(const MeshDesc& desc) const;
};

}  // namespace scurry
