/*
 * Checks the bus mesh and its blend shape, where weight 100 is the plain bus and weight 0 the
 * fully bloated one. The tests build the mesh at one shared size and compare the vertex positions,
 * normals and enclosed volume at the two ends of the blend, with one look at the half-way shape.
 * The last test reaches the same mesh through the name that data uses.
 */
#include "art/BusMesh.h"
#include "art/GameMeshes.h"
#include "platform/render/Mesh.h"

#include "support/MeshVolume.h"

#include <gtest/gtest.h>

#include <cmath>

namespace scurry {
namespace {

using test::SignedVolume;

const Vec3 kBusSize{3, 3.2f, 9};

TEST(BusMesh, FullWeightIsThePlainBusOfTheDescribedSize) {
    const Mesh mesh = BuildBusMesh(kBusSize);
    ASSERT_TRUE(mesh.HasBlendShape());
    EXPECT_EQ(Validate(mesh), std::nullopt);
    // The bounds start inside out, so the first vertex replaces both of them.
    Vec3 low(1e9f), high(-1e9f);
    for (const Vec3& p : mesh.BlendedPositions(100)) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    const Vec3 half = kBusSize * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        // Windows, lights and bumpers stand a hair proud of the body.
        EXPECT_NEAR(low[axis], -half[axis], 0.04f * half[axis]) << "axis " << axis;
        // The slack is 4% of the half size on each axis: 0.06 across, 0.064 up and 0.18 along.
        EXPECT_NEAR(high[axis], half[axis], 0.04f * half[axis]) << "axis " << axis;
    }
}

TEST(BusMesh, FallingWeightBloatsTheBodyOutwardsOnTheGround) {
    const Mesh mesh = BuildBusMesh(kBusSize);
    const std::vector<Vec3> plain = mesh.BlendedPositions(100);
    const std::vector<Vec3> half = mesh.BlendedPositions(50);
    const std::vector<Vec3> bloated = mesh.BlendedPositions(0);
    float plainWidth = 0, bloatedWidth = 0, plainBottom = 1e9f, bloatedBottom = 1e9f;
    for (size_t i = 0; i < plain.size(); ++i) {
        // Compared vertex by vertex, since a wider outline alone could hide a vertex that moves
        // inwards. The 1e-5 only absorbs rounding.
        ASSERT_GE(std::abs(bloated[i].x), std::abs(plain[i].x) - 1e-5f) << "vertex " << i;
        ASSERT_GE(std::abs(half[i].x), std::abs(plain[i].x) - 1e-5f) << "vertex " << i;
        ASSERT_LE(std::abs(half[i].x), std::abs(bloated[i].x) + 1e-5f) << "vertex " << i;
        plainWidth = std::max(plainWidth, std::abs(plain[i].x));
        bloatedWidth = std::max(bloatedWidth, std::abs(bloated[i].x));
        plainBottom = std::min(plainBottom, plain[i].y);
        bloatedBottom = std::min(bloatedBottom, bloated[i].y);
    }
    // With a plain half width of 1.5, the bloated one has to pass 1.95.
    EXPECT_GT(bloatedWidth, plainWidth * 1.3f);
    // The lowest point must stay put, or the swelling bus would sink into the ground or lift off
    // it.
    EXPECT_NEAR(bloatedBottom, plainBottom, 1e-3f);
}

TEST(BusMesh, NormalsAreUnitLengthAtBothEndsOfTheBlend) {
    const Mesh mesh = BuildBusMesh(kBusSize);
    ASSERT_FALSE(mesh.positions.empty());
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
    ASSERT_EQ(mesh.blendNormalDeltas.size(), mesh.positions.size());
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        ASSERT_NEAR(glm::length(mesh.normals[i]), 1.0f, 1e-3f);
        // The stored normals belong to weight 0; adding the whole delta gives those of weight 100.
        const Vec3 plainNormal = mesh.normals[i] + mesh.blendNormalDeltas[i];
        ASSERT_NEAR(glm::length(plainNormal), 1.0f, 1e-3f);
    }
}

TEST(BusMesh, BlendWeightZeroEnclosesMoreThanFullWeight) {
    const Mesh mesh = BuildBusMesh(kBusSize);
    EXPECT_GT(SignedVolume(mesh.BlendedPositions(0), mesh.indices),
              1.3f * SignedVolume(mesh.BlendedPositions(100), mesh.indices));
}

TEST(BusMesh, DataNamesItAsTheProceduralMeshBus) {
    // The name "bus" has to be registered before a description that uses it is validated and
    // built.
    RegisterGameMeshes();
    const MeshDesc desc = MeshDesc::Procedural("bus", kBusSize);
    ASSERT_EQ(Validate(desc), std::nullopt);
    const Mesh named = BuildMesh(desc);
    const Mesh built = BuildBusMesh(kBusSize);
    // Exact equality, without a tolerance: both ways must run the same builder with the same size.
    EXPECT_EQ(named.positions, built.positions);
    EXPECT_EQ(named.blendPositionDeltas, built.blendPositionDeltas);
    EXPECT_EQ(named.indices, built.indices);
}

}  // namespace
}  // namespace scurry
