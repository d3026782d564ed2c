/*
 * Checks how a SceneLighting component turns into the sun, ambient, sky, fog and shadow values of
 * a frame. Each test sets fields on a component in the fixture's scene and reads the result from
 * Build. Without an enabled component the frame must keep its default light. Unusable values are
 * replaced or switch their effect off, and some of them are logged as well.
 */
#include "SceneRenderFixture.h"

#include "platform/render/SceneLighting.h"

#include <functional>
#include <limits>
#include <ostream>

namespace scurry {
namespace {

class SceneLightingTest : public SceneRenderFixture {
  protected:
    SceneLighting& MakeLighting(const std::string& name = "Sun") {
        return scene.CreateObject(name).AddComponent<SceneLighting>();
    }
};

// Compares with a freshly constructed RenderFrame instead of literals, so the check follows the
// defaults if they change.
void ExpectDefaultLight(const RenderFrame& frame) {
    const RenderFrame defaults;
    ExpectNear(frame.sun.direction, defaults.sun.direction, "sun direction");
    EXPECT_EQ(frame.sun.colour, defaults.sun.colour);
    EXPECT_FLOAT_EQ(frame.sun.intensity, defaults.sun.intensity);
    EXPECT_EQ(frame.clearColour, defaults.clearColour);
    EXPECT_EQ(frame.ambient, defaults.ambient);
    EXPECT_EQ(frame.fog.enabled, defaults.fog.enabled);
    EXPECT_FLOAT_EQ(frame.fog.end, defaults.fog.end);
    EXPECT_EQ(frame.shadow.enabled, defaults.shadow.enabled);
    EXPECT_FLOAT_EQ(frame.shadow.radius, defaults.shadow.radius);
}

TEST_F(SceneLightingTest, LightingOfTheSceneReachesTheFrame) {
    SceneLighting& lighting = MakeLighting();
    // The sun's direction comes from the node's rotation. A pitch of 50 degrees gives y = -sin 50°
    // ≈ -0.77, and the yaw of 30 does not alter that.
    lighting.GetNode().SetLocalEulerAngles({50, 30, 0});
    lighting.sunColour = {1, 0.9f, 0.8f, 1};
    lighting.sunIntensity = 0.8f;
    lighting.ambientColour = {0.3f, 0.3f, 0.4f, 1};
    lighting.skyColour = {0.2f, 0.3f, 0.4f, 1};
    lighting.fogColour = {0.7f, 0.8f, 0.9f, 1};
    lighting.fogStart = 20;
    lighting.fogEnd = 60;
    lighting.shadowRadius = 25;
    lighting.shadowStrength = 0.4f;

    const RenderFrame frame = Build();
    ExpectNear(frame.sun.direction, lighting.GetNode().Forward(), "sun along the node's forward");
    EXPECT_LT(frame.sun.direction.y, -0.7f);  // pitched 50° down
    EXPECT_EQ(frame.sun.colour, lighting.sunColour);
    EXPECT_FLOAT_EQ(frame.sun.intensity, 0.8f);
    EXPECT_EQ(frame.ambient, lighting.ambientColour);
    EXPECT_EQ(frame.clearColour, lighting.skyColour);
    EXPECT_TRUE(frame.fog.enabled);
    EXPECT_EQ(frame.fog.colour, lighting.fogColour);
    EXPECT_FLOAT_EQ(frame.fog.start, 20);
    EXPECT_FLOAT_EQ(frame.fog.end, 60);
    EXPECT_TRUE(frame.shadow.enabled);
    EXPECT_FLOAT_EQ(frame.shadow.radius, 25);
    EXPECT_FLOAT_EQ(frame.shadow.strength, 0.4f);

    // The fields are read again at each Build, so a switch flipped on an existing component shows
    // in the next frame.
    lighting.fog = false;
    lighting.shadows = false;
    const RenderFrame plain = Build();
    EXPECT_FALSE(plain.fog.enabled);
    EXPECT_FALSE(plain.shadow.enabled);
}

TEST_F(SceneLightingTest, WithoutLiveLightingTheDefaultsApply) {
    ExpectDefaultLight(Build());
    SceneLighting& lighting = MakeLighting();
    lighting.skyColour = {0, 0, 0, 1};
    // Disabling must have the same effect as having no lighting, and must also clear the shared
    // active reference. Enabling it again brings the sky colour set above back into the frame.
    lighting.SetEnabled(false);
    ExpectDefaultLight(Build());
    EXPECT_FALSE(SceneLighting::active);
    lighting.SetEnabled(true);
    EXPECT_EQ(Build().clearColour, (Rgba{0, 0, 0, 1}));
}

TEST_F(SceneLightingTest, ASecondLightingIsReportedAndUnused) {
    SceneLighting& first = MakeLighting("Sun");
    first.sunIntensity = 0.3f;
    // Capture starts before the second component is added, because the report is expected from
    // adding it and is checked before a frame is built.
    LogCapture log;
    SceneLighting& second = MakeLighting("Other Sun");
    second.sunIntensity = 0.9f;
    EXPECT_TRUE(log.Contains("the one on 'Sun' already lights the scene"));
    EXPECT_FLOAT_EQ(Build().sun.intensity, 0.3f);
}

// One unusable setting: spoil applies it, expect checks the frame built from it, and report is the
// text to find in the log.
struct BadLightCase {
    const char* name;
    std::function<void(SceneLighting&)> spoil;
    std::function<void(const RenderFrame&)> expect;
    const char* report;  // empty: nothing reported
};

void PrintTo(const BadLightCase& c, std::ostream* out) {
    *out << c.name;
}

// Takes WithParamInterface, as the fixture already derives from testing::Test and TestWithParam
// would bring in that base a second time.
class BadLightingTest : public SceneLightingTest,
                        public ::testing::WithParamInterface<BadLightCase> {};

TEST_P(BadLightingTest, IsMadeSafeAndReportedOnce) {
    SceneLighting& lighting = MakeLighting();
    GetParam().spoil(lighting);
    LogCapture log;
    // The first of two builds from the same bad values; the count of 1 below shows that the second
    // did not repeat the report.
    Build();
    const RenderFrame frame = Build();
    GetParam().expect(frame);
    const std::string report = GetParam().report;
    if (report.empty()) {
        // Values that are quietly corrected must leave the log empty.
        EXPECT_TRUE(log.Lines().empty());
    } else {
        EXPECT_EQ(log.Count(report), 1);
    }
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// The first three cases turn their effect off and report it. The others are corrected in silence:
// strength 3 becomes 1, intensity -2 becomes 0, and a sky with a NaN channel falls back to the
// whole default colour. A NaN fogStart gives the same report as a reversed range, since no end
// compares as greater than NaN.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadLightingTest,
    ::testing::Values(
        BadLightCase{"FogEndingBeforeItStarts",
                     [](SceneLighting& l) {
                         l.fogStart = 50;
                         l.fogEnd = 10;
                     },
                     [](const RenderFrame& f) { EXPECT_FALSE(f.fog.enabled); },
                     "fogEnd must lie beyond fogStart"},
        BadLightCase{"FogStartNotANumber", [](SceneLighting& l) { l.fogStart = kNaN; },
                     [](const RenderFrame& f) { EXPECT_FALSE(f.fog.enabled); },
                     "fogEnd must lie beyond fogStart"},
        BadLightCase{"NoShadowRadius", [](SceneLighting& l) { l.shadowRadius = 0; },
                     [](const RenderFrame& f) { EXPECT_FALSE(f.shadow.enabled); },
                     "shadowRadius must be positive"},
        BadLightCase{"StrengthAboveOne", [](SceneLighting& l) { l.shadowStrength = 3; },
                     [](const RenderFrame& f) { EXPECT_FLOAT_EQ(f.shadow.strength, 1); }, ""},
        BadLightCase{"NegativeIntensity", [](SceneLighting& l) { l.sunIntensity = -2; },
                     [](const RenderFrame& f) { EXPECT_FLOAT_EQ(f.sun.intensity, 0); }, ""},
        BadLightCase{
            "SkyNotANumber", [](SceneLighting& l) { l.skyColour.g = kNaN; },
            [](const RenderFrame& f) { EXPECT_EQ(f.clearColour, RenderFrame{}.clearColour); }, ""}),
    [](const ::testing::TestParamInfo<BadLightCase>& testInfo) { return testInfo.param.name; });

}  // namespace
}  // namespace scurry
