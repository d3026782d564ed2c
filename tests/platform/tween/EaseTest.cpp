/*
 * Tests the easing functions, which turn a time from 0 to 1 into progress, and the enum that
 * numbers them. Some tests sweep every number up to the last to check end points, continuity and
 * names, while others compare chosen curves with values worked out by hand or with their mirror
 * images. The sweeps cast plain ints to Ease, so they rely on a numbering without gaps, which the
 * test of the names confirms.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace scurry {
namespace {

// The highest number in the enum, 37, so loops over the curves include it.
constexpr int kLastEase = static_cast<int>(Ease::Reserved37);

// Finds the name for failure messages by searching on the value, and gives "?" where no entry
// matches.
std::string NameOf(Ease ease) {
    for (const EnumEntry& e : EnumEntries(ease))
        if (e.value == static_cast<int>(ease)) return std::string(e.name);
    return "?";
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int n = 0; n <= kLastEase; ++n) {
        const Ease ease = static_cast<Ease>(n);
        // The tolerance is tight enough to need exact ends: the plain InExpo formula, 2^(10(t -
        // 1)), would give about 0.001 at 0.
        EXPECT_NEAR(Evaluate(ease, 0.0f), 0.0f, 1e-6f) << NameOf(ease);
        EXPECT_NEAR(Evaluate(ease, 1.0f), 1.0f, 1e-6f) << NameOf(ease);
    }
}

TEST(Ease, KnownValuesOfThePennerCurves) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Each expected value follows from the curve's formula. InOutQuart at 0.75 is 1 - 8 × 0.25^4 =
    // 0.96875, and InElastic at 0.5 is below 0 because that curve swings past its start.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::Default, 0.5f, 0.75f},  // the default plays as OutQuad
        {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.25f, (1.0f - std::sqrt(0.5f)) / 2.0f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.75f, 0.96875f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::InOutCirc, 0.25f, (1.0f - std::sqrt(0.75f)) / 2.0f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.9f, 0.988125f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
        {Ease::Flash, 0.2f, 1.0f},  // the first of three blinks
        {Ease::Flash, 0.4f, 0.0f},
        {Ease::Reserved36, 0.3f, 0.3f},
        {Ease::Reserved37, 0.7f, 0.7f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << NameOf(c.ease) << " at " << c.t;
}

// Out mirrors In, and InOut mirrors itself, in every family.
TEST(Ease, OutMirrorsInAndInOutIsSymmetricInEveryFamily) {
    std::vector<int> firstOfFamily;
    // A family takes three numbers in a row, In, Out and InOut, hence the step of 3 here and the +
    // 1 and + 2 below.
    for (int in = static_cast<int>(Ease::InSine); in <= static_cast<int>(Ease::InBounce); in += 3)
        firstOfFamily.push_back(in);
    // Added by hand because the stride misses it: InBounce is 29, and 29 + 3 = 32 is Flash, which
    // has no mirror partner, while InFlash is 33.
    firstOfFamily.push_back(static_cast<int>(Ease::InFlash));
    for (int in : firstOfFamily) {
        const Ease easeIn = static_cast<Ease>(in);
        const Ease easeOut = static_cast<Ease>(in + 1);
        const Ease easeInOut = static_cast<Ease>(in + 2);
        for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
            // For example, OutQuad at 0.25 is 1 - 0.75² = 0.4375.
            EXPECT_NEAR(Evaluate(easeOut, t), 1.0f - Evaluate(easeIn, 1.0f - t), 1e-5f)
                << NameOf(easeOut) << " at " << t;
            // At t = 0.5 this forces the value 0.5, so the two halves have to meet in the middle.
            EXPECT_NEAR(Evaluate(easeInOut, t), 1.0f - Evaluate(easeInOut, 1.0f - t), 1e-5f)
                << NameOf(easeInOut) << " at " << t;
        }
    }
}

TEST(Ease, EveryCurveIsContinuous) {
    constexpr float step = 1e-3f;
    for (int n = 0; n <= kLastEase; ++n) {
        const Ease ease = static_cast<Ease>(n);
        float previous = Evaluate(ease, 0.0f);
        for (int i = 1; i <= 1000; ++i) {
            const float value = Evaluate(ease, i * step);
            // The limit leaves room for steep but unbroken curves: InCirc climbs from about 0.955
            // to 1 in its last step of 0.001, a change of about 0.045. A real jump, say from 0 to
            // 1, is far above it.
            ASSERT_LT(std::abs(value - previous), 0.05f) << NameOf(ease) << " at " << i * step;
            previous = value;
        }
    }
}

TEST(Ease, TimeOutsideTheUnitRangeIsClamped) {
    // Both curves overshoot inside the range, so the exact 0 and 1 show that the time is clamped,
    // not the result.
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutBack, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InElastic, 2.0f), 1.0f);
}

TEST(Ease, NamesFollowTheStableNumbering) {
    // The argument only selects the enum type; its value does not matter.
    const auto entries = EnumEntries(Ease{});
    // Has to be an ASSERT, since the loop below indexes entries up to kLastEase.
    ASSERT_EQ(static_cast<int>(entries.size()), kLastEase + 1);
    for (int n = 0; n <= kLastEase; ++n)
        EXPECT_EQ(entries[n].value, n);
    EXPECT_EQ(NameOf(Ease::InSine), "InSine");
    EXPECT_EQ(static_cast<int>(Ease::OutBack), 27);
    EXPECT_EQ(NameOf(static_cast<Ease>(31)), "InOutBounce");
    EXPECT_EQ(NameOf(static_cast<Ease>(35)), "InOutFlash");
}

TEST(Ease, OnlyTheNumberedCurvesAreValid) {
    EXPECT_TRUE(IsValidEase(Ease::Default));
    EXPECT_TRUE(IsValidEase(Ease::Reserved37));
    // 38 and -1 are the nearest numbers outside the valid 0 to 37.
    EXPECT_FALSE(IsValidEase(static_cast<Ease>(38)));
    EXPECT_FALSE(IsValidEase(static_cast<Ease>(-1)));
}

}  // namespace
}  // namespace scurry
