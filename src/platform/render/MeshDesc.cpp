/*
 * Builds mesh descriptions, checks them, converts shapes to and from their names and hashes
 * descriptions for lookup. Each factory fills in only the fields its shape uses and leaves the
 * rest as MeshDesc initialises them. Validate looks at those same fields by shape and returns the
 * first problem as a sentence, or nothing. The factories check nothing themselves, so a bad value
 * surfaces only when Validate runs.
 */
#include "platform/render/MeshDesc.h"

#include "platform/render/ProceduralMeshes.h"

#include <array>
#include <cmath>
#include <functional>
#include <sstream>

namespace scurry {

namespace {

// Indexed by the numeric value of MeshShape, in both directions, so the order here must follow the
// enumerators.
constexpr std::array<std::string_view, 6> kShapeNames = {"box",      "sphere", "capsule",
                                                         "cylinder", "plane",  "procedural"};

// Three is the fewest segments that still enclose an area when a profile is revolved.
constexpr int kMinSegments = 3;
constexpr int kMaxSegments = 256;

// The comparison alone turns away NaN, but infinity would pass it, hence the finiteness test.
bool IsPositive(float value) {
    return std::isfinite(value) && value > 0;
}

std::string Describe(const Vec3& v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

std::string Describe(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

std::optional<std::string> CheckRadius(const MeshDesc& desc) {
    if (IsPositive(desc.radius)) return std::nullopt;
    return std::string(MeshShapeName(desc.shape)) + " radius must be positive, got " +
           Describe(desc.radius);
}

std::optional<std::string> CheckHeight(const MeshDesc& desc) {
    if (IsPositive(desc.height)) return std::nullopt;
    return std::string(MeshShapeName(desc.shape)) + " height must be positive, got " +
           Describe(desc.height);
}

std::optional<std::string> CheckSegments(const MeshDesc& desc) {
    if (desc.segments >= kMinSegments && desc.segments <= kMaxSegments) return std::nullopt;
    return std::string(MeshShapeName(desc.shape)) + " segments must be from " +
           std::to_string(kMinSegments) + " to " + std::to_string(kMaxSegments) + ", got " +
           std::to_string(desc.segments);
}

// A plane has no thickness and its factory sets size.y to 0, so needsY is false for it and y is
// not looked at.
std::optional<std::string> CheckSize(const MeshDesc& desc, bool needsY) {
    bool ok =
        IsPositive(desc.size.x) && IsPositive(desc.size.z) && (!needsY || IsPositive(desc.size.y));
    if (ok) return std::nullopt;
    return std::string(MeshShapeName(desc.shape)) + " size must be positive, got " +
           Describe(desc.size);
}

std::optional<std::string> CheckProcedural(const MeshDesc& desc) {
    if (FindProceduralMesh(desc.procedural)) return std::nullopt;
    return "no procedural mesh named \"" + desc.procedural + "\"";
}

// Returns the leftmost problem, or nothing when each check passed. The checks are arguments, so
// all of them have already run by the time one is chosen; the order decides only which message is
// reported.
template <typename... Checks>
std::optional<std::string> First(Checks... results) {
    std::optional<std::string> found;
    ((found = found ? found : results), ...);
    return found;
}

}  // namespace

MeshDesc MeshDesc::Box(const Vec3& size) {
    MeshDesc desc;
    desc.shape = MeshShape::Box;
    desc.size = size;
    return desc;
}

MeshDesc MeshDesc::Sphere(float radius, int segments) {
    MeshDesc desc;
    desc.shape = MeshShape::Sphere;
    desc.radius = radius;
    desc.segments = segments;
    return desc;
}

MeshDesc MeshDesc::Capsule(float radius, float height, Axis axis, int segments) {
    MeshDesc desc;
    desc.shape = MeshShape::Capsule;
    desc.radius = radius;
    desc.height = height;
    desc.axis = axis;
    desc.segments = segments;
    return desc;
}

MeshDesc MeshDesc::Cylinder(float radius, float height, int segments) {
    MeshDesc desc;
    desc.shape = MeshShape::Cylinder;
    desc.radius = radius;
    desc.height = height;
    desc.segments = segments;
    return desc;
}

MeshDesc MeshDesc::Plane(float width, float depth) {
    MeshDesc desc;
    desc.shape = MeshShape::Plane;
    desc.size = {width, 0, depth};
    return desc;
}

// The name is stored as given; whether such a mesh exists is looked up in Validate.
MeshDesc MeshDesc::Procedural(std::string name, const Vec3& size) {
    MeshDesc desc;
    desc.shape = MeshShape::Procedural;
    desc.procedural = std::move(name);
    desc.size = size;
    return desc;
}

std::optional<std::string> Validate(const MeshDesc& desc) {
    switch (desc.shape) {
        case MeshShape::Box:
            return CheckSize(desc, true);
        case MeshShape::Procedural:
            // The name goes first, so an unknown mesh with a bad size is reported as unknown.
            return First(CheckProcedural(desc), CheckSize(desc, true));
        case MeshShape::Plane:
            return CheckSize(desc, false);
        case MeshShape::Sphere:
            return First(CheckRadius(desc), CheckSegments(desc));
        case MeshShape::Capsule:
        case MeshShape::Cylinder:
            return First(CheckRadius(desc), CheckHeight(desc), CheckSegments(desc));
    }
    // Reached only by a value outside the enumerators, such as a number cast to MeshShape; 9 gives
    // "unknown mesh shape 9".
    return "unknown mesh shape " + std::to_string(static_cast<int>(desc.shape));
}

std::span<const std::string_view> MeshShapeNames() {
    return kShapeNames;
}

std::string_view MeshShapeName(MeshShape shape) {
    // The cast to an unsigned type lets one comparison cover both ends, as a negative value would
    // wrap to a huge index and come out as "unknown".
    auto index = static_cast<size_t>(shape);
    return index < kShapeNames.size() ? kShapeNames[index] : std::string_view("unknown");
}

// Matches the whole name and its case: "box" gives MeshShape's value 0, while "Box" gives nothing.
std::optional<MeshShape> MeshShapeFromName(std::string_view name) {
    for (size_t i = 0; i < kShapeNames.size(); ++i) {
        if (kShapeNames[i] == name) return static_cast<MeshShape>(i);
    }
    return std::nullopt;
}

// Equal descriptions must hash alike, so a field may be mixed in only if equality compares it too.
// Fields the shape does not use are included as well, which means a stray radius on a box changes
// its hash.
size_t MeshDescHash::operator()(const MeshDesc& desc) const {
    size_t seed = 0;
    auto mix = [&seed](size_t value) {
        // The seed's own shifted bits feed into each step, so position matters: sizes (1, 2, 3)
        // and (3, 2, 1) are mixed differently, where a plain xor of the hashes would make them
        // collide.
        seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
    };
    std::hash<float> floatHash;
    mix(static_cast<size_t>(desc.shape));
    mix(floatHash(desc.size.x));
    mix(floatHash(desc.size.y));
    mix(floatHash(desc.size.z));
    mix(floatHash(desc.radius));
    mix(floatHash(desc.height));
    mix(static_cast<size_t>(desc.axis));
    mix(static_cast<size_t>(desc.segments));
    mix(std::hash<std::string>{}(desc.procedural));
    return seed;
}

}  // namespace scurry
