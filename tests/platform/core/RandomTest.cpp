/*
 * Draws many numbers after a fixed seed and checks their bounds, their spread and their
 * repeatability. The seed sets state that later draws share, so each test seeds before it draws.
 */
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace scurry {
namespace {

TEST(RandomTest, IntegerRangeExcludesItsUpperBound) {
    Random::Seed(1);
    std::set<int> seen;
    // With 2000 draws over four values it is all but certain that each one turns up, so the set
    // shows both that 4 is excluded and that nothing below it is.
    for (int i = 0; i < 2000; ++i)
        seen.insert(Random::Range(0, 4));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
    // An empty range gives its lower bound.
    EXPECT_EQ(Random::Range(7, 7), 7);
}

TEST(RandomTest, FloatRangeStaysBetweenItsEndsEvenWhenReversed) {
    Random::Seed(2);
    for (int i = 0; i < 2000; ++i) {
        float forward = Random::Range(1.0f, 2.0f);
        EXPECT_GE(forward, 1.0f);
        EXPECT_LE(forward, 2.0f);
        float reversed = Random::Range(2.0f, 1.0f);
        EXPECT_GE(reversed, 1.0f);
        EXPECT_LE(reversed, 2.0f);
        float unit = Random::Value();
        EXPECT_GE(unit, 0.0f);
        EXPECT_LE(unit, 1.0f);
    }
}

TEST(RandomTest, PointsInTheUnitDiscStayInside) {
    Random::Seed(3);
    float farthest = 0;
    for (int i = 0; i < 2000; ++i)
        farthest = std::max(farthest, glm::length(Random::InsideUnitCircle()));
    EXPECT_LE(farthest, 1.0f);
    // If points spread evenly over the area, 19 % of them lie beyond 0.9 (1 - 0.81), so 2000 draws
    // that all stay within it would mean a squeezed spread.
    EXPECT_GT(farthest, 0.9f);
}

TEST(RandomTest, SameSeedGivesTheSameNumbers) {
    auto draw = [] {
        std::vector<float> values;
        for (int i = 0; i < 20; ++i)
            values.push_back(Random::Range(0, 100) + Random::Value());
        return values;
    };
    Random::Seed(42);
    auto first = draw();
    Random::Seed(42);
    EXPECT_EQ(draw(), first);
}

}  // namespace
}  // namespace scurry
