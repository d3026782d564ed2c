#include "platform/render/Mesh.h"
#include "platform/render/RenderError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace scurry {
namespace {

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

// Volume enclosed by a closed mesh (divergence theorem). It comes out positive only when every
// triangle winds counter-clockwise about its outward side, and right only when no face is missing.
float SignedVolume(const std::vector<Vec3>& positions, const std::vector<std::uint32_t>& indices) {
    float volume = 0;
    for (size_t i = 0; i < indices.size(); i += 3) {
        const Vec3& a = positions[indices[i]];
        const Vec3& b = positions[indices[i + 1]];
        const Vec3& c = positions[indices[i + 2]];
        volume += glm::dot(a, glm::cross(b, c)) / 6;
    }
    return volume;
}

struct ShapeCase {
    const char* name;
    MeshDesc desc;
    Vec3 halfExtents;
    float measure;    // enclosed volume, or the area of an open shape
    float tolerance;  // share of the measure
};

void PrintTo(const ShapeCase& shape, std::ostream* out) {
    *out << shape.name;
}

class ShapeTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTest, BoundsMatchTheDescribedSize) {
    const Mesh mesh = BuildMesh(GetParam().desc);
    const Vec3 half = GetParam().halfExtents;
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(mesh.boundsMin[axis], -half[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(mesh.boundsMax[axis], half[axis], 1e-4f) << "axis " << axis;
    }
}

TEST_P(ShapeTest, IsAValidMeshWithUnitNormals) {
    const Mesh mesh = BuildMesh(GetParam().desc);
    EXPECT_EQ(Validate(mesh), std::nullopt);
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
        const Vec3 normals = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
        ASSERT_GT(glm::dot(face, normals), 0) << "triangle " << i / 3;
    }
}

TEST_P(ShapeTest, EnclosesItsVolumeOrCoversItsArea) {
    const ShapeCase& shape = GetParam();
    const Mesh mesh = BuildMesh(shape.desc);
    const float measure = shape.desc.shape == MeshShape::Plane
                              ? Area(mesh)
                              : SignedVolume(mesh.positions, mesh.indices);
    EXPECT_NEAR(measure, shape.measure, shape.measure * shape.tolerance);
}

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
        return std::string(testInfo.param.name);
    });

TEST(BoxMesh, HasFourCornersPerFaceForHardEdges) {
    const Mesh mesh = BuildMesh(MeshDesc::Box({1, 1, 1}));
    EXPECT_EQ(mesh.positions.size(), 24u);
    EXPECT_EQ(mesh.TriangleCount(), 12u);
}

const Vec3 kBusSize{3, 3.2f, 9};

TEST(BusMesh, FullWeightIsThePlainBusOfTheDescribedSize) {
    const Mesh mesh = BuildMesh(MeshDesc::Bus(kBusSize));
    ASSERT_TRUE(mesh.HasBlendShape());
    EXPECT_EQ(Validate(mesh), std::nullopt);
    Vec3 low(1e9f), high(-1e9f);
    for (const Vec3& p : mesh.BlendedPositions(100)) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    const Vec3 half = kBusSize * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        // Windows, lights and bumpers stand a hair proud of the body.
        EXPECT_NEAR(low[axis], -half[axis], 0.04f * half[axis]) << "axis " << axis;
        EXPECT_NEAR(high[axis], half[axis], 0.04f * half[axis]) << "axis " << axis;
    }
}

TEST(BusMesh, FallingWeightBloatsTheBodyOutwardsOnTheGround) {
    const Mesh mesh = BuildMesh(MeshDesc::Bus(kBusSize));
    const std::vector<Vec3> plain = mesh.BlendedPositions(100);
    const std::vector<Vec3> half = mesh.BlendedPositions(50);
    const std::vector<Vec3> bloated = mesh.BlendedPositions(0);
    float plainWidth = 0, bloatedWidth = 0, plainBottom = 1e9f, bloatedBottom = 1e9f;
    for (size_t i = 0; i < plain.size(); ++i) {
        ASSERT_GE(std::abs(bloated[i].x), std::abs(plain[i].x) - 1e-5f) << "vertex " << i;
        ASSERT_GE(std::abs(half[i].x), std::abs(plain[i].x) - 1e-5f) << "vertex " << i;
        ASSERT_LE(std::abs(half[i].x), std::abs(bloated[i].x) + 1e-5f) << "vertex " << i;
        plainWidth = std::max(plainWidth, std::abs(plain[i].x));
        bloatedWidth = std::max(bloatedWidth, std::abs(bloated[i].x));
        plainBottom = std::min(plainBottom, plain[i].y);
        bloatedBottom = std::min(bloatedBottom, bloated[i].y);
    }
    EXPECT_GT(bloatedWidth, plainWidth * 1.3f);
    EXPECT_NEAR(bloatedBottom, plainBottom, 1e-3f);
}

TEST(BusMesh, NormalsAreUnitLengthAtBothEndsOfTheBlend) {
    const Mesh mesh = BuildMesh(MeshDesc::Bus(kBusSize));
    ASSERT_FALSE(mesh.positions.empty());
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
    ASSERT_EQ(mesh.blendNormalDeltas.size(), mesh.positions.size());
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        ASSERT_NEAR(glm::length(mesh.normals[i]), 1.0f, 1e-3f);
        const Vec3 plainNormal = mesh.normals[i] + mesh.blendNormalDeltas[i];
        ASSERT_NEAR(glm::length(plainNormal), 1.0f, 1e-3f);
    }
}

TEST(BusMesh, BlendWeightZeroEnclosesMoreThanFullWeight) {
    const Mesh mesh = BuildMesh(MeshDesc::Bus(kBusSize));
    EXPECT_GT(SignedVolume(mesh.BlendedPositions(0), mesh.indices),
              1.3f * SignedVolume(mesh.BlendedPositions(100), mesh.indices));
}

struct BadDesc {
    const char* name;
    MeshDesc desc;
    const char* message;
};

void PrintTo(const BadDesc& bad, std::ostream* out) {
    *out << bad.name;
}

class BadDescTest : public testing::TestWithParam<BadDesc> {};

TEST_P(BadDescTest, IsRejectedWithTheFaultNamed) {
    const BadDesc& bad = GetParam();
    const auto fault = Validate(bad.desc);
    ASSERT_TRUE(fault.has_value());
    EXPECT_NE(fault->find(bad.message), std::string::npos) << *fault;
    try {
        BuildMesh(bad.desc);
        FAIL() << "BuildMesh accepted " << bad.name;
    } catch (const RenderError& error) {
        EXPECT_NE(std::string(error.what()).find(*fault), std::string::npos) << error.what();
    }
}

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
                    BadDesc{"negative_bus", MeshDesc::Bus({3, -1, 9}), "bus size"}),
    [](const testing::TestParamInfo<BadDesc>& testInfo) {
        return std::string(testInfo.param.name);
    });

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
        void (*spoil)(Mesh&);
        const char* message;
    };
    const Case cases[] = {
        {[](Mesh& m) {
             m.indices = {0, 1, 3};
         },
         "out of range"},
        {[](Mesh& m) { m.indices.push_back(0); }, "not a multiple of three"},
        {[](Mesh& m) { m.normals.pop_back(); }, "normals for"},
        {[](Mesh& m) { m.colours = {Vec4(1)}; }, "colours for"},
        {[](Mesh& m) {
             m.blendPositionDeltas = {Vec3(0), Vec3(0), Vec3(0)};
         },
         "blend shape"},
        {[](Mesh& m) { m.positions[1].y = kNaN; }, "non-finite"},
        {[](Mesh& m) { m.indices.clear(); }, "no triangles"},
    };
    for (const Case& c : cases) {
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
    EXPECT_EQ(MeshShapeFromName("Box"), std::nullopt);
}

}  // namespace
}  // namespace scurry
