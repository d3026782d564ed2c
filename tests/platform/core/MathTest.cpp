/*
 * Checks the maths helpers at the inputs where their results are easiest to get wrong: ties, zero,
 * bounds and angles that wrap.
 */
#include "platform/core/Math.h"

#include <gtest/gtest.h>

namespace scurry {
namespace {

TEST(MathTest, RoundToIntSendsHalvesToTheEvenNeighbour) {
    // Adding 0.5 and cutting off would turn 2.5 into 3; here 2.5 and 3.5 go to 2 and 4, the even
    // neighbours.
    const std::pair<float, int> cases[] = {{2.5f, 2}, {3.5f, 4},  {-2.5f, -2},
                                           {0.5f, 0}, {1.49f, 1}, {-1.6f, -2}};
    for (auto [value, expected] : cases)
        EXPECT_EQ(RoundToInt(value), expected) << value;
}

TEST(MathTest, SignOfZeroIsPlusOne) {
    EXPECT_EQ(Sign(0.0f), 1.0f);
    // Minus zero compares equal to zero, so its sign bit must not decide.
    EXPECT_EQ(Sign(-0.0f), 1.0f);
    EXPECT_EQ(Sign(3.0f), 1.0f);
    EXPECT_EQ(Sign(-0.1f), -1.0f);
}

TEST(MathTest, ColourInterpolationClampsItsParameter) {
    Rgba from{0, 0, 0, 0}, to{1, 0.5f, 0.2f, 1};
    EXPECT_EQ(Rgba::Lerp(from, to, 0.5f), (Rgba{0.5f, 0.25f, 0.1f, 0.5f}));
    EXPECT_EQ(Rgba::Lerp(from, to, 2.0f), to);
    EXPECT_EQ(Rgba::Lerp(from, to, -1.0f), from);
}

TEST(MathTest, MoveTowardsNeverOvershoots) {
    EXPECT_EQ(MoveTowards(Vec3(0, 0, 0), Vec3(10, 0, 0), 3), Vec3(3, 0, 0));
    EXPECT_EQ(MoveTowards(Vec3(0, 0, 0), Vec3(1, 0, 0), 3), Vec3(1, 0, 0));
    EXPECT_EQ(MoveTowards(Vec3(2, 2, 2), Vec3(2, 2, 2), 1), Vec3(2, 2, 2));
}

TEST(MathTest, ClampsHoldTheirBounds) {
    EXPECT_EQ(Clamp(5, 0, 3), 3);
    EXPECT_EQ(Clamp(-1.0f, 0.0f, 1.0f), 0.0f);
    EXPECT_EQ(Clamp01(0.25f), 0.25f);
}

TEST(MathTest, NormalisedInterpolationTakesTheShorterArc) {
    // From 10 to 350 degrees is 20 through zero and 340 the other way; halfway must be the
    // identity, not 180.
    Quat a = EulerToQuat({0, 10, 0});
    Quat b = EulerToQuat({0, 350, 0});
    Quat halfway = NLerp(a, b, 0.5f);
    EXPECT_NEAR(Angle(halfway, Quat(1, 0, 0, 0)), 0.0f, 1e-2f);
    EXPECT_NEAR(Angle(Slerp(a, b, 0.5f), Quat(1, 0, 0, 0)), 0.0f, 1e-2f);
}

}  // namespace
}  // namespace scurry
