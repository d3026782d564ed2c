/*
 * Checks how each haptic preset is turned into a motor pulse with a strength and a length in
 * seconds. One parameterised test holds the presets to common limits, and the plain tests compare
 * impacts with each other and try values that are no preset.
 */
#include "platform/store/Rumble.h"

#include <gtest/gtest.h>

namespace scurry {
namespace {

class RumbleTest : public testing::TestWithParam<HapticPreset> {};

TEST_P(RumbleTest, EveryPresetIsAFeltPulseWithinMotorRange) {
    const Rumble rumble = RumbleFor(GetParam());
    // The lower bound is strict, so a preset that fell through to a zero strength would fail.
    EXPECT_GT(rumble.strength, 0.0f);
    EXPECT_LE(rumble.strength, 1.0f);
    EXPECT_GE(rumble.seconds, 0.04f);
    EXPECT_LE(rumble.seconds, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(AllPresets, RumbleTest,
                         testing::Values(HapticPreset::Selection, HapticPreset::Success,
                                         HapticPreset::Warning, HapticPreset::Failure,
                                         HapticPreset::LightImpact, HapticPreset::MediumImpact,
                                         HapticPreset::HeavyImpact));

TEST(RumbleForTest, HeavierImpactsRumbleHarder) {
    EXPECT_LT(RumbleFor(HapticPreset::LightImpact).strength,
              RumbleFor(HapticPreset::MediumImpact).strength);
    EXPECT_LT(RumbleFor(HapticPreset::MediumImpact).strength,
              RumbleFor(HapticPreset::HeavyImpact).strength);
}

TEST(RumbleForTest, ValueOutsideTheSevenRumblesNothing) {
    // Casting 7 and -1 tries both sides of the enum's range; each has to give a value-initialised
    // Rumble.
    EXPECT_EQ(RumbleFor(static_cast<HapticPreset>(7)), Rumble{});
    EXPECT_EQ(RumbleFor(static_cast<HapticPreset>(-1)), Rumble{});
}

}  // namespace
}  // namespace scurry
