/*
 * Checks the layer table on its own, without a physics world: which pairs may touch, how names map
 * to indices, and how values outside 0 to 31 are reported and refused.
 */
#include "platform/core/Log.h"
#include "platform/physics/CollisionLayers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace scurry {
namespace {

TEST(CollisionLayersTest, AllLayersTouchUntilToldOtherwiseBothWays) {
    CollisionLayers layers;
    EXPECT_TRUE(layers.LayersCollide(0, 31));
    layers.SetLayerCollision(3, 7, false);
    EXPECT_FALSE(layers.LayersCollide(3, 7));
    EXPECT_FALSE(layers.LayersCollide(7, 3));
    // Switching off the pair 3 and 7 must leave each layer's other pairs alone, its pair with
    // itself included.
    EXPECT_TRUE(layers.LayersCollide(3, 3));
    EXPECT_TRUE(layers.LayersCollide(7, 8));
    layers.SetLayerCollision(7, 3, true);
    EXPECT_TRUE(layers.LayersCollide(3, 7));
}

TEST(CollisionLayersTest, NamesMapToIndices) {
    CollisionLayers layers;
    const std::vector<std::string> names{"Default", "Crowd", "Ragdoll"};
    layers.SetLayerNames(names);
    EXPECT_EQ(layers.LayerIndex("Ragdoll"), 2);
    EXPECT_EQ(layers.LayerName(1), "Crowd");
    EXPECT_EQ(layers.LayerIndex("Vehicle"), -1);
    EXPECT_EQ(layers.LayerIndex(""), -1);
    EXPECT_EQ(layers.LayerName(40), "");
}

TEST(CollisionLayersTest, OutOfRangeLayersAreReportedAndNeverCollide) {
    CollisionLayers layers;
    LogCapture log;
    layers.SetLayerCollision(32, 0, false);
    EXPECT_TRUE(log.Contains("(32, 0) is out of range"));
    EXPECT_FALSE(layers.LayersCollide(-1, 0));
    // The refused call must change nothing: had 32 been clamped to 31, this pair would now be off.
    EXPECT_TRUE(layers.LayersCollide(31, 0));
    layers.SetLayerNames(std::vector<std::string>(33, "x"));
    EXPECT_TRUE(log.Contains("33 names"));
}

}  // namespace
}  // namespace scurry
