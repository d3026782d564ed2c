#include "platform/animation/AnimationClip.h"

#include <gtest/gtest.h>

namespace scurry {
namespace {

struct SampleCase {
    float time;
    bool loop;
    float degrees;  ///< expected turn about X
};

// Keys at 0.1 s (0°) and 0.3 s (80°) of a 0.4 s clip: a loop runs from the last key back to the
// first over the 0.2 s that wrap round the end.
class AnimationClipSampleTest : public ::testing::TestWithParam<SampleCase> {};

TEST_P(AnimationClipSampleTest, RotationsSlerpBetweenKeysAndLoopsCloseOnTheFirstKey) {
    AnimationClip clip;
    clip.length = 0.4f;
    BoneCurve curve;
    curve.keys = {{0.1f, Quat(1, 0, 0, 0)}, {0.3f, AngleAxis(80, WorldRight())}};
    clip.curves = {curve};
    clip.heightKeys = {{0.1f, 0}, {0.3f, 0.8f}};
    const SampleCase c = GetParam();
    const Quat rotation = clip.SampleRotation(clip.curves[0], c.time, c.loop);
    EXPECT_NEAR(Angle(rotation, Quat(1, 0, 0, 0)), c.degrees, 0.01f) << "at " << c.time;
    EXPECT_GE(rotation.x, -1e-6f) << "turns about +X, the short way";
    EXPECT_NEAR(clip.SampleHeight(c.time, c.loop), c.degrees / 100, 1e-5f) << "at " << c.time;
}

INSTANTIATE_TEST_SUITE_P(Keys, AnimationClipSampleTest,
                         ::testing::Values(SampleCase{0.1f, true, 0}, SampleCase{0.2f, true, 40},
                                           SampleCase{0.3f, true, 80},
                                           SampleCase{0.35f, true, 60},   // wrapping back
                                           SampleCase{0.05f, true, 20},   // still wrapping
                                           SampleCase{0.35f, false, 80},  // holds the last key
                                           SampleCase{0.05f, false, 0},   // waits on the first
                                           SampleCase{0.4f, false, 80}));

TEST(AnimationClipTest, ASingleKeyHoldsAllAlong) {
    AnimationClip clip;
    BoneCurve curve;
    curve.keys = {{0.5f, AngleAxis(30, WorldUp())}};
    for (float time : {0.0f, 0.5f, 0.9f})
        for (bool loop : {true, false})
            EXPECT_NEAR(Angle(clip.SampleRotation(curve, time, loop), curve.keys[0].rotation), 0,
                        0.01f);
}

}  // namespace
}  // namespace scurry
