/*
 * Turns a mesh description into a mesh. BuildMesh validates first and throws RenderError on a
 * fault, then feeds the shape to a MeshBuilder. Sphere, capsule and cylinder are all profiles
 * handed to AddLathe, while a procedural mesh comes from its registered builder instead.
 */
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/ProceduralMeshes.h"
#include "platform/render/RenderError.h"

#include <algorithm>

namespace scurry {

namespace {

int RingsPerHemisphere(int segments) {
    // 16 segments give 4 rings; 3 would give 0 by integer division, so 2 is the floor.
    return std::max(2, segments / 4);
}

Mesh BuildCapsule(const MeshDesc& desc) {
    // Height 2 and radius 0.5 leave a straight part of 1; height 0.8 would leave -0.2, which
    // becomes 0.
    const float cylinder = std::max(0.0f, desc.height - 2 * desc.radius);
    MeshBuilder builder;
    builder.AddLathe({0, 0, 0}, desc.axis,
                     CapsuleProfile(desc.radius, cylinder, RingsPerHemisphere(desc.segments)),
                     desc.segments);
    return builder.Build();
}

}  // namespace

Mesh BuildMesh(const MeshDesc& desc) {
    if (auto fault = Validate(desc)) throw RenderError("cannot build mesh: " + *fault);
    MeshBuilder builder;
    switch (desc.shape) {
        case MeshShape::Box:
            builder.AddBox({0, 0, 0}, desc.size);
            break;
        case MeshShape::Plane:
            builder.AddPlane(desc.size.x, desc.size.z);
            break;
        case MeshShape::Sphere:
            builder.AddLathe({0, 0, 0}, Axis::Y,
                             CapsuleProfile(desc.radius, 0, RingsPerHemisphere(desc.segments)),
                             desc.segments);
            break;
        case MeshShape::Capsule:
            return BuildCapsule(desc);
        case MeshShape::Cylinder:
            builder.AddLathe({0, 0, 0}, Axis::Y, CylinderProfile(desc.radius, desc.height),
                             desc.segments);
            break;
        case MeshShape::Procedural:
            return (*FindProceduralMesh(desc.procedural))(desc.size);
    }
    return builder.Build();
}

}  // namespace scurry
