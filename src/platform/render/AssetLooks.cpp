#include "platform/render/AssetLooks.h"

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
            return MeshDesc::Plane(mesh.size.x, mesh.size.z);
        case Shape::Bus:
            return MeshDesc::Bus(mesh.size);
    }
    return MeshDesc::Box(mesh.size);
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
