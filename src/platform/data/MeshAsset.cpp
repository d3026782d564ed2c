/*
 * Describes a mesh shape to a field visitor, gives the text names of its enums, and checks the
 * dimensions its shape uses. Validate reports a fault and carries on, so one call can name several
 * bad fields.
 */
#include "platform/data/MeshAsset.h"

#include <string>

namespace scurry {

namespace {

constexpr int kMinSegments = 3;
constexpr int kMaxSegments = 256;

void RequirePositive(const Faults& faults, std::string_view field, float value) {
    // Written as a negation so that NaN, which fails every ordered comparison, is reported too.
    if (!(value > 0))
        faults.At(field).Error("must be positive for this shape, got " + std::to_string(value));
}

}  // namespace

std::span<const EnumEntry> EnumEntries(MeshAsset::Shape) {
    using S = MeshAsset::Shape;
    // Static storage keeps the returned span valid after the call.
    static constexpr EnumEntry entries[]{
        {"box", int(S::Box)},         {"sphere", int(S::Sphere)},
        {"capsule", int(S::Capsule)}, {"cylinder", int(S::Cylinder)},
        {"plane", int(S::Plane)},     {"procedural", int(S::Procedural)}};
    return entries;
}

std::span<const EnumEntry> EnumEntries(MeshAsset::Axis) {
    using A = MeshAsset::Axis;
    static constexpr EnumEntry entries[]{{"X", int(A::X)}, {"Y", int(A::Y)}, {"Z", int(A::Z)}};
    return entries;
}

void MeshAsset::Fields(FieldVisitor& f) {
    f("shape", shape);
    f("size", size);
    f("radius", radius);
    f("height", height);
    f("axis", axis);
    f("segments", segments);
    f("procedural", procedural);
}

void MeshAsset::Validate(Faults& faults) const {
    switch (shape) {
        case Shape::Procedural:
            // A procedural shape needs its name and, by falling through, the same three positive
            // extents as a box.
            if (procedural.empty()) faults.At("procedural").Error("required for this shape");
            [[fallthrough]];
        case Shape::Box:
            RequirePositive(faults.At("size"), "0", size.x);
            RequirePositive(faults.At("size"), "1", size.y);
            RequirePositive(faults.At("size"), "2", size.z);
            return;
        case Shape::Plane:
            // y is not checked: size {4, 0, 2} passes for a plane but fails for a box at element
            // 1.
            RequirePositive(faults.At("size"), "0", size.x);
            RequirePositive(faults.At("size"), "2", size.z);
            return;
        case Shape::Capsule:
        case Shape::Cylinder:
            // Falls through because these shapes also need the sphere's radius and segment checks.
            RequirePositive(faults, "height", height);
            [[fallthrough]];
        case Shape::Sphere:
            RequirePositive(faults, "radius", radius);
            if (segments < kMinSegments || segments > kMaxSegments)
                faults.At("segments")
                    .Error("must lie in [3, 256], got " + std::to_string(segments));
            return;
    }
}

}  // namespace scurry
