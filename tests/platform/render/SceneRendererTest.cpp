/*
 * Checks how a scene becomes a RenderFrame: which camera supplies the view, how bad projections
 * and viewports are handled, and how world texts are placed or left out. The tests create cameras
 * and labels in the fixture's scene, build a frame and read it back. Field of view often serves as
 * the mark that tells which camera was used.
 */
#include "SceneRenderFixture.h"

#include "platform/render/Camera.h"
#include "platform/ui/WorldText.h"

#include <functional>
#include <ostream>

namespace scurry {
namespace {

class SceneRendererTest : public SceneRenderFixture {
  protected:
    Camera& MakeCamera(const std::string& name, const Vec3& position, float fieldOfView) {
        GameObject& object = scene.CreateObject(name);
        object.GetNode().SetLocalPosition(position);
        auto& camera = object.AddComponent<Camera>();
        camera.fieldOfView = fieldOfView;
        return camera;
    }

    WorldText& MakeText(const std::string& content, Node* parent = nullptr) {
        auto& text = scene.CreateObject("Label", parent).AddComponent<WorldText>();
        text.text = content;
        return text;
    }
};

TEST_F(SceneRendererTest, WithoutACameraTheDefaultViewFillsTheViewport) {
    // With no camera the pose and field of view are those of a default CameraView, but the
    // viewport still comes from the size passed to Build.
    const RenderFrame frame = Build(320, 200);
    const CameraView defaults;
    ExpectNear(frame.camera.position, defaults.position);
    EXPECT_EQ(frame.camera.rotation, defaults.rotation);
    EXPECT_FLOAT_EQ(frame.camera.fovDegrees, defaults.fovDegrees);
    EXPECT_EQ(frame.camera.viewportWidth, 320);
    EXPECT_EQ(frame.camera.viewportHeight, 200);
}

TEST_F(SceneRendererTest, TheMainCameraGivesTheViewAtTheViewportSize) {
    Camera& camera = MakeCamera("Main Camera", {1, 8, -12}, 45);
    camera.GetNode().SetLocalEulerAngles({30, 0, 0});
    camera.farClipPlane = 200;
    ASSERT_EQ(Camera::main.Get(), &camera);
    // Set to differ from the size passed to Build, so the test fails if the frame takes its
    // viewport from the world's screen.
    world.screenWidth = 1080;
    world.screenHeight = 1920;

    const RenderFrame frame = Build(540, 960);
    ExpectNear(frame.camera.position, {1, 8, -12});
    ExpectNear(frame.camera.Forward(), camera.GetNode().Forward());
    EXPECT_FLOAT_EQ(frame.camera.fovDegrees, 45);
    EXPECT_FLOAT_EQ(frame.camera.farClip, 200);
    EXPECT_EQ(frame.camera.viewportWidth, 540);
    EXPECT_EQ(frame.camera.viewportHeight, 960);
}

TEST_F(SceneRendererTest, AMainCameraThatIsNotLiveGivesWayToTheFirstActiveOne) {
    Camera& main = MakeCamera("Main Camera", {0, 10, 0}, 60);
    // Created before Backup yet inactive, so 30 degrees in a result would mean that inactive
    // cameras are not passed over.
    MakeCamera("Hidden", {0, 20, 0}, 30).GetGameObject().SetActive(false);
    MakeCamera("Backup", {0, 30, 0}, 50);
    ASSERT_EQ(Camera::main.Get(), &main);

    // A camera can stop being live in two ways, by its own switch or by its object's. Each is
    // tried in turn, and the last check shows that the main camera takes over again once both are
    // on.
    main.SetEnabled(false);
    EXPECT_FLOAT_EQ(Build().camera.fovDegrees, 50);
    main.SetEnabled(true);
    main.GetGameObject().SetActive(false);
    EXPECT_FLOAT_EQ(Build().camera.fovDegrees, 50);
    main.GetGameObject().SetActive(true);
    EXPECT_FLOAT_EQ(Build().camera.fovDegrees, 60);
}

TEST_F(SceneRendererTest, ACameraWithAnImpossibleProjectionIsReportedOnceAndDrawsTheDefault) {
    // Field of view 0 and a near plane at 10 beyond a far plane at 1 both make the projection
    // impossible.
    Camera& camera = MakeCamera("Main Camera", {0, 5, 0}, 0);
    camera.nearClipPlane = 10;
    camera.farClipPlane = 1;
    LogCapture log;
    Build();
    const RenderFrame frame = Build();
    const CameraView defaults;
    EXPECT_FLOAT_EQ(frame.camera.fovDegrees, defaults.fovDegrees);
    EXPECT_FLOAT_EQ(frame.camera.nearClip, defaults.nearClip);
    EXPECT_FLOAT_EQ(frame.camera.farClip, defaults.farClip);
    // The projection falls back to the defaults, but the camera's own position is kept.
    ExpectNear(frame.camera.position, {0, 5, 0});
    EXPECT_EQ(log.Count("Camera on 'Main Camera'"), 1);
}

TEST_F(SceneRendererTest, AnEmptyViewportIsReportedAndDrawnAtOnePixel) {
    LogCapture log;
    // Each side is raised to 1 separately, while the message quotes the sizes as they were asked
    // for.
    const RenderFrame frame = Build(0, -3);
    EXPECT_EQ(frame.camera.viewportWidth, 1);
    EXPECT_EQ(frame.camera.viewportHeight, 1);
    EXPECT_TRUE(log.Contains("viewport must be at least 1 x 1 pixels, got 0 x -3"));
}

TEST_F(SceneRendererTest, WorldTextFollowsItsNodeAndKeepsAReadableOutline) {
    GameObject& pickup = scene.CreateObject("Pickup");
    pickup.GetNode().SetLocalPosition({2, 1, 4});
    pickup.GetNode().SetLocalScale({0.5f, 0.5f, 0.5f});
    WorldText& label = MakeText("+5", &pickup.GetNode());
    label.GetNode().SetLocalPosition({0, 2, 0});
    label.GetNode().SetLocalEulerAngles({0, 90, 0});
    label.size = 3;
    label.alignment = HorizontalAlignment::Left;
    label.SetColor({0.3f, 1, 0.4f, 0.8f});

    const RenderFrame frame = Build();
    ASSERT_EQ(frame.worldTexts.size(), 1u);
    const WorldTextItem& item = frame.worldTexts[0];
    EXPECT_EQ(item.text, "+5");
    // The parent's scale of 0.5 halves the local offset of 2, so y = 1 + 2 × 0.5 = 2.
    ExpectNear(item.position, {2, 2, 4});
    // A turn of 90 degrees about y carries the forward axis +z to +x.
    ExpectNear(item.rotation * Vec3(0, 0, 1), {1, 0, 0});
    // The text size is scaled by the parent too: 3 × 0.5 = 1.5.
    EXPECT_FLOAT_EQ(item.size, 1.5f);
    EXPECT_EQ(item.colour, (Rgba{0.3f, 1, 0.4f, 0.8f}));
    EXPECT_EQ(item.align, TextAlign::Left);
    EXPECT_EQ(item.facing, WorldTextFacing::Oriented);
    EXPECT_GT(item.style.outlineWidth, 0.05f);
    EXPECT_GT(item.style.outlineColour.a, 0.5f);
    // The outline must be darker in green than the text, whose strongest channel is green, for the
    // label to stand out.
    EXPECT_LT(item.style.outlineColour.g, item.colour.g);
}

// One way of making a text invisible, applied after it has been seen in a frame.
struct HiddenTextCase {
    const char* name;
    std::function<void(WorldText&)> hide;
};

void PrintTo(const HiddenTextCase& c, std::ostream* out) {
    *out << c.name;
}

class HiddenWorldTextTest : public SceneRendererTest,
                            public ::testing::WithParamInterface<HiddenTextCase> {};

TEST_P(HiddenWorldTextTest, IsLeftOut) {
    WorldText& text = MakeText("Close!");
    // Proves that the text is drawn at first, so the empty list below is due to hide and not to a
    // label that never appeared.
    ASSERT_EQ(Build().worldTexts.size(), 1u);
    GetParam().hide(text);
    EXPECT_TRUE(Build().worldTexts.empty());
}

// Covers the component's switch, the object's switch, empty content, zero alpha and zero scale.
// Each must drop the item from the frame altogether instead of passing on an invisible one.
INSTANTIATE_TEST_SUITE_P(
    Cases, HiddenWorldTextTest,
    ::testing::Values(
        HiddenTextCase{"Disabled", [](WorldText& text) { text.SetEnabled(false); }},
        HiddenTextCase{"Inactive", [](WorldText& text) { text.GetGameObject().SetActive(false); }},
        HiddenTextCase{"Empty", [](WorldText& text) { text.text.clear(); }},
        HiddenTextCase{"Transparent", [](WorldText& text) { text.SetAlpha(0); }},
        HiddenTextCase{"ScaledToNothing",
                       [](WorldText& text) {
                           // Text size follows the node's scale, so a scale of zero leaves nothing
                           // to draw.
                           text.GetNode().SetLocalScale({0, 0, 0});
                       }}),
    [](const ::testing::TestParamInfo<HiddenTextCase>& testInfo) { return testInfo.param.name; });

}  // namespace
}  // namespace scurry
