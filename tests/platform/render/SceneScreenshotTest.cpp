/*
 * Builds a small scene out of game objects, runs the world for one frame, has the scene renderer
 * turn the scene into a RenderFrame, draws that and checks colours in the pixels read back. The
 * fixture sets up the camera, light, cube, world text and canvas button, and the test then relies
 * on where those numbers put each thing on screen. Moving an object, or changing the screen size
 * or field of view, therefore means working out the sampled pixels again.
 */
#include "GlTest.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/data/MaterialAsset.h"
#include "platform/data/MeshAsset.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneLighting.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/WorldText.h"
#include "support/TempDir.h"

namespace scurry {
namespace {

// The screen, the canvas reference resolution and the rendered frame all share this size, so one
// canvas unit is one pixel and button positions can be read straight off as pixel coordinates.
constexpr int kWidth = 240;
constexpr int kHeight = 320;

/// Pixels of `rect` whose every channel is at least `level` (0..255).
int BrightPixels(const Bitmap& image, const UiRect& rect, int level) {
    // The right and bottom edges are excluded, and there is no clipping, so `rect` has to lie
    // inside the image. Because red, green and blue must all reach the level, a pure red or green
    // pixel is not counted however strong it is.
    int bright = 0;
    for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); ++y) {
        for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x) {
            const std::uint8_t* p = image.At(x, y);
            bright += p[0] >= level && p[1] >= level && p[2] >= level;
        }
    }
    return bright;
}

// A camera at (0, 0, -10) looking along +Z at a red unlit cube; a white world text above the
// cube; a green "GO" button at the bottom of a canvas laid out at the screen's own size.
class SceneScreenshotTest : public GlTest {
  protected:
    void BuildScene() {
        world.screenWidth = kWidth;
        world.screenHeight = kHeight;
        GameObject& camera = scene.CreateObject("Main Camera");
        camera.GetNode().SetLocalPosition({0, 0, -10});
        // The angle is vertical: at distance 10 half the view is 10 * tan(20°) = 3.64 units for
        // 160 pixels, about 44 pixels per unit. The label at y = 2.8 thus lands about 123 pixels
        // above the middle, at row 37.
        camera.AddComponent<Camera>().fieldOfView = 40;

        auto& lighting = scene.CreateObject("Light").AddComponent<SceneLighting>();
        lighting.skyColour = {0.05f, 0.05f, 0.1f, 1};
        lighting.fog = false;

        cube.size = {3, 3, 3};
        red.colour = {1, 0, 0, 1};
        // Unlit keeps the red independent of the light, so the test can expect 255, 0, 0 in the
        // middle of the cube.
        red.unlit = true;
        auto& renderer = scene.CreateObject("Cube").AddComponent<MeshRenderer>();
        renderer.mesh = &cube;
        renderer.materials.push_back(&red);

        GameObject& label = scene.CreateObject("Label");
        label.GetNode().SetLocalPosition({0, 2.8f, 0});
        auto& text = label.AddComponent<WorldText>();
        text.text = "HI";
        text.size = 1.2f;

        BuildButton();
    }

    // Anchor and pivot both sit at the bottom centre, so the button grows upwards from 20 units
    // above the screen's edge. In pixels from the top that is 320 - 20 - 50 = 250 to 300, and
    // across it is 120 - 80 = 40 to 200.
    void BuildButton() {
        GameObject& canvasObject = scene.CreateObject("Canvas");
        canvasObject.AddComponent<Canvas>().referenceResolution = {kWidth, kHeight};
        GameObject& button = scene.CreateObject("Play", &canvasObject.GetNode());
        auto& rect = button.AddComponent<RectTransform>();
        rect.SetAnchorMin({0.5f, 0});
        rect.SetAnchorMax({0.5f, 0});
        rect.SetPivot({0.5f, 0});
        rect.SetSizeDelta({160, 50});
        rect.SetAnchoredPosition({0, 20});
        auto& image = button.AddComponent<Image>();
        image.sprite = "panel_rounded";
        image.SetColor({0.1f, 0.7f, 0.2f, 1});
        button.AddComponent<Button>().targetGraphic = &image;

        GameObject& label = scene.CreateObject("Label", &button.GetNode());
        auto& labelRect = label.AddComponent<RectTransform>();
        labelRect.SetAnchorMin({0, 0});
        labelRect.SetAnchorMax({1, 1});
        // With the anchors stretched from corner to corner, a zero size delta makes the label
        // exactly as large as the button.
        labelRect.SetSizeDelta({0, 0});
        auto& text = label.AddComponent<Text>();
        text.text = "GO";
        text.fontSize = 36;
    }

    // The cube and the material are declared before the world, so they are destroyed after it and
    // the renderer in the scene never points at a dead asset. `scene` is taken from `world` and
    // has to follow it.
    MeshAsset cube;
    MaterialAsset red;
    World world;
    Scene& scene = world.ActiveScene();
    SceneRenderer sceneRenderer;
};

TEST_F(SceneScreenshotTest, SceneWithAMeshAWorldTextAndAButtonDrawsAsBuilt) {
    BuildScene();
    world.Frame(1.0 / 60);
    const RenderFrame frame = sceneRenderer.BuildFrame(scene, *renderer_, kWidth, kHeight);
    const RenderStats stats = Draw(frame);
    const Bitmap shot = renderer_->ReadPixels();
    TempDir dir;
    WritePng((dir.path / "scene.png").string(), shot);

    // The cube is the one item counted here; the world text and the button's image and label do
    // not add to this number.
    EXPECT_EQ(stats.itemsDrawn, 1);
    // A wrong size ends the test here, because the checks below read fixed coordinates.
    ASSERT_EQ(shot.width, kWidth);
    ASSERT_EQ(shot.height, kHeight);
    ExpectColour(Pixel(shot, 120, 160), {255, 0, 0}, 8, "the cube fills the middle");
    ExpectColour(Pixel(shot, 4, 4), {13, 13, 26}, 8, "the sky in the corner");
    // The button spans 40..200 across and 250..300 down; its rounded face is green away from
    // the label.
    ExpectColour(Pixel(shot, 60, 275), {26, 179, 51}, 12, "the button's face");
    EXPECT_GT(BrightPixels(shot, {95, 255, 50, 40}, 200), 60) << "the button's label";
    // The world text sits above the cube, about 37 pixels from the top.
    EXPECT_GT(BrightPixels(shot, {80, 8, 80, 60}, 200), 60) << "the world text";
    // The sky's 13, 13, 26 stays below level 60, while the cube's front face begins about 42
    // pixels from the left, beyond this 30-pixel strip.
    EXPECT_EQ(BrightPixels(shot, {0, 100, 30, 100}, 60), 0) << "nothing left of the cube";
}

}  // namespace
}  // namespace scurry
