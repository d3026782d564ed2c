/*
 * Exercises mesh building and validation from both ends: descriptions that must yield well-formed
 * geometry, and broken descriptions or meshes that must be refused with a telling message.
 * Parameterised suites run each table entry through BuildMesh and compare bounds, normals, winding
 * and volume with values worked out by hand. Procedural meshes go through a registry keyed by
 * name, so those tests register a builder before they describe a mesh with it. The remaining tests
 * damage a good triangle one way at a time, and check that shape names convert both ways.
 */
#include "platform/render/Mesh.h"
#include "platform/render/ProceduralMeshes.h"
#include "platform/render/RenderError.h"

#include "support/MeshVolume.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace scurry {
namespace {

using test::SignedVolume;

// Sums half the length of each triangle's edge cross product, which is the triangle's area.
// Lengths carry no sign, so winding does not affect the result. The index count must be a multiple
// of three, or the last step would read past the end.
float Area(const Mesh& mesh) {
    float area = 0;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const Vec3& a = mesh.positions[mesh.indices[i]];
        area += glm::length(glm::cross(mesh.positions[mesh.indices[i + 1]] - a,
                                       mesh.positions[mesh.indices[i + 2]] - a)) /
                2;
    }
    return area;
}

struct ShapeCase {
    const char* name;
    MeshDesc desc;
    // Half the size along each axis of a mesh centred on the origin; the 6 by 2 plane has {3, 0,
    // 1}, since it is flat in y.
    Vec3 halfExtents;
    float measure;    // enclosed volume, or the area of an open shape
    // Multiplied by the measure to give the permitted error: the sphere of radius 1.5 has volume
    // 14.14, so 0.03 lets it be off by about 0.42.
    float tolerance;  // share of the measure
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in place
// of its raw bytes.
void PrintTo(const ShapeCase& shape, std::ostream* out) {
    *out << shape.name;
}

class ShapeTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTest, BoundsMatchTheDescribedSize) {
    const Mesh mesh = BuildMesh(GetParam().desc);
    const Vec3 half = GetParam().halfExtents;
    for (int axis = 0; axis < 3; ++axis) {
        // Checking both signs also proves that the shape is centred, which a check of its size
        // alone would miss.
        EXPECT_NEAR(mesh.boundsMin[axis], -half[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(mesh.boundsMax[axis], half[axis], 1e-4f) << "axis " << axis;
    }
}

TEST_P(ShapeTest, IsAValidMeshWithUnitNormals) {
    const Mesh mesh = BuildMesh(GetParam().desc);
    EXPECT_EQ(Validate(mesh), std::nullopt);
    // Without this the loop below would pass on a mesh that has no normals.
    ASSERT_FALSE(mesh.normals.empty());
    for (const Vec3& n : mesh.normals)
        ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
    EXPECT_FALSE(mesh.HasBlendShape());
}

TEST_P(ShapeTest, TrianglesWindAboutTheirVertexNormals) {
    const Mesh mesh = BuildMesh(GetParam().desc);
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        const Vec3 face = glm::cross(mesh.positions[b] - mesh.positions[a],
                                     mesh.positions[c] - mesh.positions[a]);
        // The sum stands for the triangle's overall outward direction, as single vertex normals on
        // a curved surface lean away from the face.
        const Vec3 normals = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
        // The strict comparison also fails a triangle of zero area, whose cross product is the
        // zero vector.
        ASSERT_GT(glm::dot(face, normals), 0) << "triangle " << i / 3;
    }
}

TEST_P(ShapeTest, EnclosesItsVolumeOrCoversItsArea) {
    const ShapeCase& shape = GetParam();
    const Mesh mesh = BuildMesh(shape.desc);
    // A plane encloses nothing, so its surface is measured instead.
    const float measure = shape.desc.shape == MeshShape::Plane
                              ? Area(mesh)
                              : SignedVolume(mesh.positions, mesh.indices);
    EXPECT_NEAR(measure, shape.measure, shape.measure * shape.tolerance);
}

// Flat shapes must match almost exactly, while round ones get slack because flat facets cut inside
// the true curve: a 48-sided prism inscribed in the cylinder holds about 0.3% less than 2π, within
// its 1%. A capsule's height includes its caps, so radius 0.5 and height 3 leave a straight part
// of 2. Height 1 with radius 1 leaves no room for one, and the expected result is a full sphere of
// radius 1.
INSTANTIATE_TEST_SUITE_P(
    Primitives, ShapeTest,
    testing::Values(ShapeCase{"box", MeshDesc::Box({2, 3, 4}), {1, 1.5f, 2}, 24, 1e-5f},
                    ShapeCase{"plane", MeshDesc::Plane(6, 2), {3, 0, 1}, 12, 1e-5f},
                    ShapeCase{"sphere",
                              MeshDesc::Sphere(1.5f, 48),
                              {1.5f, 1.5f, 1.5f},
                              4.0f / 3 * kPi * 1.5f * 1.5f * 1.5f,
                              0.03f},
                    ShapeCase{"capsule_y",
                              MeshDesc::Capsule(0.5f, 3, Axis::Y, 48),
                              {0.5f, 1.5f, 0.5f},
                              kPi * 0.25f * 2 + 4.0f / 3 * kPi * 0.125f,
                              0.03f},
                    ShapeCase{"capsule_x",
                              MeshDesc::Capsule(0.5f, 3, Axis::X, 48),
                              {1.5f, 0.5f, 0.5f},
                              kPi * 0.25f * 2 + 4.0f / 3 * kPi * 0.125f,
                              0.03f},
                    ShapeCase{"capsule_z",
                              MeshDesc::Capsule(0.5f, 3, Axis::Z, 48),
                              {0.5f, 0.5f, 1.5f},
                              kPi * 0.25f * 2 + 4.0f / 3 * kPi * 0.125f,
                              0.03f},
                    ShapeCase{"short_capsule_is_a_sphere",
                              MeshDesc::Capsule(1, 1, Axis::Y, 48),
                              {1, 1, 1},
                              4.0f / 3 * kPi,
                              0.03f},
                    ShapeCase{"cylinder", MeshDesc::Cylinder(1, 2, 48), {1, 1, 1}, kPi * 2, 0.01f}),
    [](const testing::TestParamInfo<ShapeCase>& testInfo) {
        // GoogleTest needs these names to be unique and made of letters, digits and underscores,
        // so a new case must keep to that.
        return std::string(testInfo.param.name);
    });

TEST(BoxMesh, HasFourCornersPerFaceForHardEdges) {
    const Mesh mesh = BuildMesh(MeshDesc::Box({1, 1, 1}));
    // Six faces with four corners each make 24. Sharing the eight corners of the cube would leave
    // one normal per corner and round the edges off.
    EXPECT_EQ(mesh.positions.size(), 24u);
    EXPECT_EQ(mesh.TriangleCount(), 12u);
}

// A procedural mesh of the tests' own: a box of the asked size.
void RegisterCrate() {
    // Registering a name again replaces its builder, so tests may call this in whatever order they
    // run.
    RegisterProceduralMesh("crate",
                           [](const Vec3& size) { return BuildMesh(MeshDesc::Box(size)); });
}

TEST(ProceduralMesh, IsMadeByItsRegisteredBuilderAtTheDescribedSize) {
    RegisterCrate();
    const MeshDesc desc = MeshDesc::Procedural("crate", {2, 4, 6});
    EXPECT_EQ(Validate(desc), std::nullopt);
    const Mesh mesh = BuildMesh(desc);
    // The size is the full extent: {2, 4, 6} reaches from minus half to plus half on each axis.
    // These halves are exact in floating point, so no tolerance is needed.
    EXPECT_EQ(mesh.boundsMin, Vec3(-1, -2, -3));
    EXPECT_EQ(mesh.boundsMax, Vec3(1, 2, 3));
    EXPECT_NE(desc, MeshDesc::Procedural("barrel", {2, 4, 6})) << "the name is part of the desc";
}

TEST(ProceduralMesh, RegisteringANameAgainReplacesItsBuilder) {
    // A sphere builder goes in first, so the 24 corners of a box below show that the later
    // registration won.
    RegisterProceduralMesh("crate", [](const Vec3&) { return BuildMesh(MeshDesc::Sphere(1)); });
    RegisterCrate();
    EXPECT_EQ(std::count(ProceduralMeshNames().begin(), ProceduralMeshNames().end(), "crate"), 1);
    EXPECT_EQ(BuildMesh(MeshDesc::Procedural("crate", {1, 1, 1})).positions.size(), 24u);
}

struct BadDesc {
    const char* name;
    MeshDesc desc;
    // A fragment to look for in the fault, not its whole text.
    const char* message;
};

void PrintTo(const BadDesc& bad, std::ostream* out) {
    *out << bad.name;
}

class BadDescTest : public testing::TestWithParam<BadDesc> {
  protected:
    // Runs once before the suite, so that the negative size is tried on a name that exists;
    // "barrel" must stay unregistered for its own case.
    static void SetUpTestSuite() { RegisterCrate(); }
};

TEST_P(BadDescTest, IsRejectedWithTheFaultNamed) {
    const BadDesc& bad = GetParam();
    const auto fault = Validate(bad.desc);
    // Must stop the test here, because the lines below dereference the fault.
    ASSERT_TRUE(fault.has_value());
    EXPECT_NE(fault->find(bad.message), std::string::npos) << *fault;
    try {
        BuildMesh(bad.desc);
        // Reached when nothing was thrown; a RenderError goes to the handler instead, where its
        // text must contain the same fault that Validate gave.
        FAIL() << "BuildMesh accepted " << bad.name;
    } catch (const RenderError& error) {
        EXPECT_NE(std::string(error.what()).find(*fault), std::string::npos) << error.what();
    }
}

// Comparisons with NaN are false, so a check written as "reject if <= 0" would let it through;
// infinity passes a test for being positive. Both therefore need cases of their own.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
INSTANTIATE_TEST_SUITE_P(
    Faults, BadDescTest,
    testing::Values(BadDesc{"flat_box", MeshDesc::Box({0, 1, 1}), "box size must be positive"},
                    BadDesc{"negative_radius", MeshDesc::Sphere(-1), "sphere radius"},
                    BadDesc{"two_segments", MeshDesc::Sphere(1, 2), "sphere segments"},
                    BadDesc{"huge_segments", MeshDesc::Cylinder(1, 1, 100000), "segments"},
                    BadDesc{"nan_height", MeshDesc::Capsule(1, kNaN), "capsule height"},
                    BadDesc{"infinite_radius", MeshDesc::Cylinder(kInf, 1), "cylinder radius"},
                    BadDesc{"zero_plane", MeshDesc::Plane(0, 3), "plane size"},
                    BadDesc{"negative_procedural", MeshDesc::Procedural("crate", {3, -1, 9}),
                            "procedural size"},
                    BadDesc{"unknown_procedural", MeshDesc::Procedural("barrel", {1, 1, 1}),
                            "no procedural mesh named \"barrel\""}),
    [](const testing::TestParamInfo<BadDesc>& testInfo) {
        return std::string(testInfo.param.name);
    });

// Counter-clockwise seen from +z, so the face direction agrees with the normals: (1,0,0) × (0,1,0)
// = (0,0,1).
Mesh Triangle() {
    Mesh mesh;
    mesh.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    mesh.indices = {0, 1, 2};
    return mesh;
}

TEST(MeshValidate, AcceptsAWellFormedTriangle) {
    EXPECT_EQ(Validate(Triangle()), std::nullopt);
}

TEST(MeshValidate, NamesEachKindOfFault) {
    struct Case {
        // Lambdas without captures convert to this plain function pointer.
        void (*spoil)(Mesh&);
        const char* message;
    };
    const Case cases[] = {
        {[](Mesh& m) {
             // Three positions allow indices 0 to 2, so 3 is the first one out of range.
             m.indices = {0, 1, 3};
         },
         "out of range"},
        {[](Mesh& m) { m.indices.push_back(0); }, "not a multiple of three"},
        {[](Mesh& m) { m.normals.pop_back(); }, "normals for"},
        {[](Mesh& m) { m.colours = {Vec4(1)}; }, "colours for"},
        {[](Mesh& m) {
             // The three deltas match the number of positions, yet supplying them alone must still
             // be a fault.
             m.blendPositionDeltas = {Vec3(0), Vec3(0), Vec3(0)};
         },
         "blend shape"},
        {[](Mesh& m) { m.positions[1].y = kNaN; }, "non-finite"},
        {[](Mesh& m) { m.indices.clear(); }, "no triangles"},
    };
    for (const Case& c : cases) {
        // A fresh triangle for each case keeps one kind of damage from hiding another. Clearing
        // the indices needs its own message, since zero is a multiple of three.
        Mesh mesh = Triangle();
        c.spoil(mesh);
        const auto fault = Validate(mesh);
        ASSERT_TRUE(fault.has_value()) << c.message;
        EXPECT_NE(fault->find(c.message), std::string::npos) << *fault;
    }
}

TEST(MeshShapeNames, RoundTripAndRejectUnknownNames) {
    for (std::string_view name : MeshShapeNames()) {
        const auto shape = MeshShapeFromName(name);
        ASSERT_TRUE(shape.has_value()) << name;
        EXPECT_EQ(MeshShapeName(*shape), name);
    }
    EXPECT_EQ(MeshShapeFromName("cube"), std::nullopt);
    // Refused even though MeshDesc has a Box, so names must be spelt exactly as listed.
    EXPECT_EQ(MeshShapeFromName("Box"), std::nullopt);
}

}  // namespace
}  // namespace scurry
