/*
 * Checks the shared helpers for plane intersection, random numbers with an exception, angle
 * clamping and the weighted multiplier list. The first three are static and are called directly;
 * the weight list is built by a component, so that test needs a world and an object to activate.
 */
#include "flow/PrefAndConst.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <map>

namespace scurry {
namespace {

TEST(PrefAndConstTest, IntersectPointOnPlaneFindsWhereTheRayMeetsTheGround) {
    Vec3 straightDown =
        PrefAndConst::IntersectPointOnPlane({0, 10, 0}, {0, -1, 0}, {0, 0, 0}, {0, 1, 0});
    EXPECT_EQ(straightDown, Vec3(0, 0, 0));
    Vec3 slanted =
        PrefAndConst::IntersectPointOnPlane({0, 10, 0}, {1, -1, 0}, {0, 0, 0}, {0, 1, 0});
    EXPECT_EQ(slanted, Vec3(10, 0, 0));
    // The direction has length 2 and runs against the plane's normal; neither may change the point
    // found, at z = 0.3.
    Vec3 nearPlane =
        PrefAndConst::IntersectPointOnPlane({0, 5, -10}, {0, 0, 2}, {0, 0, 0.3f}, {0, 0, -1});
    EXPECT_NEAR(nearPlane.z, 0.3f, 1e-5f);
}

// The results fit a draw from 0 to 3 in which the excluded 2 is replaced by 3. That gives 3 two
// chances in four, 0 and 1 one each, and leaves 4 out.
TEST(PrefAndConstTest, RandomIntExceptNeverGivesTheExceptionAndDoublesTheNextValue) {
    Random::Seed(11);
    std::map<int, int> counts;
    const int draws = 30000;
    for (int i = 0; i < draws; ++i)
        ++counts[PrefAndConst::randomIntExcept(0, 5, 2)];
    EXPECT_EQ(counts.size(), 3u);
    EXPECT_EQ(counts.count(2), 0u);
    EXPECT_EQ(counts.count(4), 0u);
    EXPECT_NEAR(counts[3] / static_cast<double>(draws), 0.5, 0.02);
    EXPECT_NEAR(counts[0] / static_cast<double>(draws), 0.25, 0.02);
}

TEST(PrefAndConstTest, RandomIntExceptJustBelowTheTopSkipsToTheTop) {
    Random::Seed(12);
    std::map<int, int> counts;
    for (int i = 0; i < 3000; ++i)
        ++counts[PrefAndConst::randomIntExcept(0, 5, 3)];
    EXPECT_EQ(counts.count(3), 0u);
    EXPECT_GT(counts[4], 0);
}

struct AngleCase {
    float angle, min, max, expected;
};

class ClampAngleTest : public ::testing::TestWithParam<AngleCase> {};

TEST_P(ClampAngleTest, ClampsAcrossTheZeroLine) {
    const AngleCase& c = GetParam();
    EXPECT_FLOAT_EQ(PrefAndConst::ClampAngle(c.angle, c.min, c.max), c.expected);
}

// The range 340 to 30 runs through zero, so 20 lies inside it and 300 moves up to 340. With 10 to
// 30, an angle of 350 counts as -10 and is raised to 10.
INSTANTIATE_TEST_SUITE_P(Table, ClampAngleTest,
                         ::testing::Values(AngleCase{350, 10, 30, 10}, AngleCase{20, 340, 30, 20},
                                           AngleCase{300, 340, 30, 340}, AngleCase{180, 10, 30, 30},
                                           AngleCase{20, 10, 30, 20}, AngleCase{5, 10, 30, 10}));

TEST(PrefAndConstTest, WeightListRepeatsEachKindByItsWeight) {
    World world;
    MultiplierData small, big, never;
    small.weight = 2;
    big.weight = 1;
    never.weight = 0;
    GameObject& object = world.ActiveScene().CreateObject("registry");
    // The object is switched off while the component is added, so that the multipliers are in
    // place before activation builds the list. The entries are indices into allMultipliers: 0
    // twice for weight 2, none for weight 0, and 2 once.
    object.SetActive(false);
    PrefAndConst& registry = object.AddComponent<PrefAndConst>();
    registry.allMultipliers = {&small, &never, &big};
    object.SetActive(true);
    EXPECT_EQ(registry.multiplierWeight, (std::vector<int>{0, 0, 2}));
}

}  // namespace
}  // namespace scurry
