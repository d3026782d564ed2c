/*
 * Turns mesh and material records into the renderer's own descriptions: the record's shape picks a
 * MeshDesc factory, and a material is copied field by field. ToMeshDesc hands a procedural name on
 * without looking it up, so a caller that wants a bad name reported in words has to ask
 * UnknownProceduralMesh as well.
 */
#include "platform/render/AssetLooks.h"

#include "platform/render/ProceduralMeshes.h"

namespace scurry {

namespace {

Axis ToAxis(MeshAsset::Axis axis) {
    switch (axis) {
        case MeshAsset::Axis::X:
            return Axis::X;
        case MeshAsset::Axis::Y:
            return Axis::Y;
        case MeshAsset::Axis::Z:
            return Axis::Z;
    }
    // Reached only by a value that is none of the enumerators, such as a number cast to the enum.
    // Without a default case, compilers can warn about an axis added later.
    return Axis::Y;
}

}  // namespace

// Through the factories, so that fields a shape does not use keep their defaults and two
// records that describe the same mesh share it.
MeshDesc ToMeshDesc(const MeshAsset& mesh) {
    using Shape = MeshAsset::Shape;
    switch (mesh.shape) {
        case Shape::Box:
            return MeshDesc::Box(mesh.size);
        case Shape::Sphere:
            return MeshDesc::Sphere(mesh.radius, mesh.segments);
        case Shape::Capsule:
            return MeshDesc::Capsule(mesh.radius, mesh.height, ToAxis(mesh.axis), mesh.segments);
        case Shape::Cylinder:
            return MeshDesc::Cylinder(mesh.radius, mesh.height, mesh.segments);
        case Shape::Plane:
            // Only x and z of the size count for a plane; y is ignored.
            return MeshDesc::Plane(mesh.size.x, mesh.size.z);
        case Shape::Procedural:
            return MeshDesc::Procedural(mesh.procedural, mesh.size);
    }
    return MeshDesc::Box(mesh.size);
}

std::optional<std::string> UnknownProceduralMesh(const MeshAsset& mesh) {
    // The shape is tested first, so a name left in a box or sphere record is neither looked up nor
    // reported.
    if (mesh.shape != MeshAsset::Shape::Procedural || FindProceduralMesh(mesh.procedural))
        return std::nullopt;
    return "mesh '" + mesh.Name() + "' names no registered procedural mesh \"" + mesh.procedural +
           "\"";
}

Material ToMaterial(const MaterialAsset& material) {
    Material look;
    look.baseColour = material.colour;
    look.transparent = material.transparent;
    look.unlit = material.unlit;
    look.castsShadow = material.castsShadow;
    return look;
}

}  // namespace scurry
