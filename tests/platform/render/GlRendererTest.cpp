/*
 * Draws small scenes through a real OpenGL context and judges the renderer by the pixels and
 * counters that come back. A typical test takes the black, fogless frame from Frame(), adds items
 * or UI, calls Draw, which also expects zero GL errors, and then compares pixels of ReadPixels
 * with worked-out colours. The fixture makes a new context and renderer for each test and skips
 * where no context can be had, so no mesh or picture carries over. The last two tests do without
 * the fixture because they need creation itself to fail.
 */
#include "GlTest.h"

#include "platform/render/ProceduralMeshes.h"
#include "platform/render/UiGeometry.h"

namespace scurry {
namespace {

const Rgba kRed{1, 0, 0, 1};
const Rgba kGreen{0, 1, 0, 1};
const Rgba kBlue{0, 0, 1, 1};

class GlRendererTest : public GlTest {};

TEST_F(GlRendererTest, ReadPixelsIsEmptyBeforeTheFirstDraw) {
    // This has to come before the first Draw, since afterwards there is a picture to read.
    EXPECT_TRUE(renderer_->ReadPixels().IsEmpty());
    RenderFrame frame = Frame(40);
    frame.clearColour = {0.2f, 0.4f, 0.6f, 1};
    Draw(frame);
    const Bitmap image = renderer_->ReadPixels();
    ASSERT_EQ(image.width, 40);
    // The clear colour scaled to bytes: 0.2 * 255 = 51, 0.4 * 255 = 102 and 0.6 * 255 = 153.
    ExpectColour(Pixel(image, 5, 5), {51, 102, 153}, 1.5f, "sky");
}

TEST_F(GlRendererTest, BoxInFrontShowsOnTheSideItStandsOn) {
    RenderFrame frame = Frame();
    frame.items.push_back(Box({0.9f, 0, 5}, {1, 1, 1}, Unlit(kRed)));
    Draw(frame);
    const Bitmap image = renderer_->ReadPixels();
    const Vec3 onScreen = frame.camera.WorldToScreen({0.9f, 0, 5});
    // The picture is 96 wide with its middle at 48. The box spans x = 0.4 to 1.4, wholly right of
    // the middle, so the mirrored pixel at 96 - x must miss it.
    ASSERT_GT(onScreen.x, 60);  // world +X is the right of the picture
    ExpectColour(Pixel(image, onScreen.x, onScreen.y), {255, 0, 0}, 1, "box");
    ExpectColour(Pixel(image, 96 - onScreen.x, onScreen.y), {0, 0, 0}, 1, "mirror side");
}

TEST_F(GlRendererTest, ItemsOfOneMeshKeepTheirOwnColoursAndPlaces) {
    // The two red and blue boxes share a mesh and so one instanced draw; green sits between.
    RenderFrame frame = Frame();
    frame.items.push_back(Box({-1.5f, 0, 6}, {1, 1, 1}, Unlit(kRed)));
    frame.items.push_back(Box({0, 0, 6}, {1, 1.2f, 1}, Unlit(kGreen)));
    frame.items.push_back(Box({1.5f, 0, 6}, {1, 1, 1}, Unlit(kBlue)));
    Material transparent = Unlit({1, 1, 0, 1});
    // Alpha stays 1, so the item is handled as transparent yet must still come out as pure yellow.
    transparent.transparent = true;
    frame.items.push_back(Box({0, 1.5f, 6}, {1, 1, 1}, transparent));
    const RenderStats stats = Draw(frame);
    // Counts items, not draw calls, so sharing one instanced draw must not lower it.
    EXPECT_EQ(stats.itemsDrawn, 4);
    const Bitmap image = renderer_->ReadPixels();
    // Projects with the same camera that drew the frame, so the checks can name world positions
    // instead of pixels.
    const auto at = [&](const Vec3& world) {
        const Vec3 s = frame.camera.WorldToScreen(world);
        return Pixel(image, s.x, s.y);
    };
    ExpectColour(at({-1.5f, 0, 6}), {255, 0, 0}, 1, "red");
    ExpectColour(at({0, 0, 6}), {0, 255, 0}, 1, "green");
    ExpectColour(at({1.5f, 0, 6}), {0, 0, 255}, 1, "blue");
    ExpectColour(at({0, 1.5f, 6}), {255, 255, 0}, 1, "yellow");
}

TEST_F(GlRendererTest, SunBrightensFacesTurnedTowardsIt) {
    // Returns the red byte at the centre of the view, where the box's near face stays whatever the
    // scale. Everything is grey or white, so one channel is enough. Shadows are off to leave only
    // ambient and sun light in the result.
    const auto faceBrightness = [this](const Vec3& sunDirection, const Vec3& scale) {
        RenderFrame frame = Frame();
        frame.sun.direction = sunDirection;
        frame.sun.colour = {1, 1, 1, 1};
        frame.sun.intensity = 0.6f;
        frame.ambient = {0.3f, 0.3f, 0.3f, 1};
        frame.shadow.enabled = false;
        Material white;
        DrawItem box = Box({0, 0, 6}, {1, 1, 1}, white);
        box.model = glm::scale(box.model, scale);
        frame.items.push_back(box);
        return DrawAndRead(frame, {48, 48}).x;
    };
    const float facing = faceBrightness({0, 0, 1}, {1, 1, 1});  // light travels with the view
    const float away = faceBrightness({0, 0, -1}, {1, 1, 1});
    // Ambient 0.3 plus the full sun of 0.6 gives 0.9, about 230 of 255. Lit from behind, the face
    // keeps only the ambient 0.3, about 77.
    EXPECT_NEAR(facing, 255 * 0.9f, 2);
    EXPECT_NEAR(away, 255 * 0.3f, 2);
    // Non-uniform scales must not bend the normals of flat faces.
    EXPECT_NEAR(faceBrightness({0, 0, 1}, {3, 0.4f, 0.2f}), facing, 2);
    // Under a slanted sun the scaled box is compared with an unscaled one in the same light, so no
    // absolute brightness has to be assumed.
    EXPECT_NEAR(faceBrightness({0, -1, 1}, {3, 0.4f, 0.2f}), faceBrightness({0, -1, 1}, {1, 1, 1}),
                2);
}

TEST_F(GlRendererTest, CasterDarkensTheGroundWhereItsShadowFalls) {
    // Draws ground and caster from above and returns the colour of the ground at a world point.
    // The camera looks straight down, so the box hides only what is nearly beneath it and its
    // slanted shadow stays in plain sight.
    const auto groundAt = [this](bool shadows, const Vec3& world) {
        RenderFrame frame = Frame();
        frame.camera.position = {0, 20, 0};
        frame.camera.rotation = glm::angleAxis(kPi / 2, Vec3(1, 0, 0));  // straight down
        frame.camera.fovDegrees = 40;
        frame.sun.direction = {1, -1, 0};  // the shadow of a caster at height h lands h along +X
        frame.shadow.enabled = shadows;
        frame.shadow.strength = 1;
        frame.shadow.radius = 10;
        Material grass;
        grass.baseColour = {0.5f, 0.8f, 0.4f, 1};
        frame.items.push_back({renderer_->LoadMesh(MeshDesc::Plane(40, 40)), Mat4(1), grass, 0});
        // The box is centred at x = -2 and height 3, so its shadow is centred at x = -2 + 3 = 1,
        // the first point read below.
        frame.items.push_back(Box({-2, 3, 0}, {1.5f, 1.5f, 1.5f}, Material{}));
        const Vec3 s = frame.camera.WorldToScreen(world);
        return DrawAndRead(frame, {s.x, s.y});
    };
    const Vec4 shadowed = groundAt(true, {1, 0, 0});
    const Vec4 lit = groundAt(true, {-5, 0, 4});
    const Vec4 unshadowed = groundAt(false, {1, 0, 0});
    // Green is compared because it is the grass's strongest channel, which makes the darkening
    // easiest to measure.
    EXPECT_LT(shadowed.y, lit.y * 0.75f);
    // The same spot with shadows off must match open ground, which shows that the darkening came
    // from the shadow and not from the box or the angle.
    EXPECT_NEAR(unshadowed.y, lit.y, 2);
}

TEST_F(GlRendererTest, CasterOutsideTheViewStillShadowsIt) {
    const auto centre = [this](const Vec3& caster) {
        RenderFrame frame = Frame();
        frame.camera.position = {0, 20, 0};
        frame.camera.rotation = glm::angleAxis(kPi / 2, Vec3(1, 0, 0));
        // Half the angle at height 20 gives 20 * tan(7.5°) ≈ 2.6, while the box reaches no nearer
        // than x = -5.
        frame.camera.fovDegrees = 15;  // sees about 2.6 units either side of the centre
        frame.sun.direction = {1, -1, 0};
        frame.shadow.strength = 1;
        Material grass;
        grass.baseColour = {0.5f, 0.8f, 0.4f, 1};
        frame.items.push_back({renderer_->LoadMesh(MeshDesc::Plane(40, 40)), Mat4(1), grass, 0});
        frame.items.push_back(Box(caster, {2, 2, 2}, Material{}));
        const RenderStats stats = Draw(frame);
        // The one culled item is the box. Culling must drop it from the colour picture only,
        // because the shadow still needs it.
        EXPECT_EQ(stats.itemsCulled, 1);
        return Pixel(renderer_->ReadPixels(), 48, 48);
    };
    // The box hangs 6 units up and 6 to the left: its shadow lands on the ground in the middle.
    EXPECT_LT(centre({-6, 6, 0}).y, centre({-6, 6, 8}).y * 0.75f);
}

TEST_F(GlRendererTest, FogTakesFarThingsTowardsItsColour) {
    RenderFrame frame = Frame();
    // Blue fog that begins at distance 10 and is complete at 50.
    frame.fog = {true, {0, 0, 1, 1}, 10, 50};
    frame.items.push_back(Box({-1.5f, 0, 6}, {2, 2, 2}, Unlit({1, 1, 1, 1})));
    frame.items.push_back(Box({8, 0, 80}, {20, 20, 2}, Unlit({1, 1, 1, 1})));
    frame.items.push_back(Box({0, 10, 30}, {6, 6, 2}, Unlit({1, 1, 1, 1})));
    Draw(frame);
    const Bitmap image = renderer_->ReadPixels();
    const auto at = [&](const Vec3& world) {
        const Vec3 s = frame.camera.WorldToScreen(world);
        return Pixel(image, s.x, s.y);
    };
    // Each point read lies on a box's front face: the centre's z less half the depth, here 6 - 1 =
    // 5.
    ExpectColour(at({-1.5f, 0, 5}), {255, 255, 255}, 1, "near, before the fog starts");
    ExpectColour(at({8, 0, 79}), {0, 0, 255}, 1, "beyond the fog's end");
    // At 30 units the fog share is (30 - 10) / (50 - 10) = 0.5, which takes red from 255 to about
    // 128. The wide bounds leave room for how distance is measured. Blue stays at 255 because the
    // white box and the fog both have it in full.
    const Vec4 middle = at({0, 10, 29});  // about 30 units away: roughly half fogged
    EXPECT_GT(middle.x, 60);
    EXPECT_LT(middle.x, 180);
    EXPECT_EQ(middle.z, 255);
}

TEST_F(GlRendererTest, TransparentItemsBlendFurthestFirstWhateverTheirOrder) {
    // Draws the same three boxes with the two transparent ones listed in either order and returns
    // the centre pixel, where all three overlap.
    const auto blended = [this](bool nearFirst) {
        RenderFrame frame = Frame();
        Material farBlue = Unlit({0, 0, 1, 0.5f});
        farBlue.transparent = true;
        Material nearGreen = Unlit({0, 1, 0, 0.5f});
        nearGreen.transparent = true;
        const DrawItem nearItem = Box({0, 0, 5}, {2, 2, 0.1f}, nearGreen);
        const DrawItem farItem = Box({0, 0, 7}, {2, 2, 0.1f}, farBlue);
        frame.items.push_back(nearFirst ? nearItem : farItem);
        frame.items.push_back(nearFirst ? farItem : nearItem);
        frame.items.push_back(Box({0, 0, 10}, {8, 8, 1}, Unlit(kRed)));  // listed last, drawn first
        return DrawAndRead(frame, {48, 48});
    };
    // Blue half over red, then green half over that: (0.25, 0.5, 0.25).
    ExpectColour(blended(true), {64, 128, 64}, 2, "near listed first");
    ExpectColour(blended(false), {64, 128, 64}, 2, "far listed first");
}

TEST_F(GlRendererTest, UiImagesDrawOverTheSceneInListOrder) {
    RenderFrame frame = Frame();
    frame.items.push_back(Box({0, 0, 3}, {5, 5, 1}, Unlit(kRed)));
    UiImage below;
    // Rects are x, y, width and height, so this one covers 10 to 50 and the next 30 to 70. They
    // overlap from 30 to 50, where (40, 40) is read.
    below.rect = {10, 10, 40, 40};
    below.colour = kGreen;
    UiImage above = below;
    above.rect = {30, 30, 40, 40};
    above.colour = kBlue;
    frame.ui = {below, above};
    Draw(frame);
    const Bitmap image = renderer_->ReadPixels();
    ExpectColour(Pixel(image, 15, 15), {0, 255, 0}, 1, "first image");
    ExpectColour(Pixel(image, 40, 40), {0, 0, 255}, 1, "overlap: the later image");
    ExpectColour(Pixel(image, 90, 5), {255, 0, 0}, 1, "scene");
}

TEST_F(GlRendererTest, FillAmountShowsTheLeftPartOfAnImage) {
    RenderFrame frame = Frame();
    UiImage bar;
    // The bar spans x = 8 to 88, so half filled it ends at 8 + 80 * 0.5 = 48. The reads at 44 and
    // 52 sit four pixels to either side.
    bar.rect = {8, 40, 80, 16};
    bar.colour = kGreen;
    bar.fillAmount = 0.5f;
    frame.ui = {bar};
    Draw(frame);
    const Bitmap image = renderer_->ReadPixels();
    ExpectColour(Pixel(image, 20, 48), {0, 255, 0}, 1, "filled");
    ExpectColour(Pixel(image, 44, 48), {0, 255, 0}, 1, "just inside the fill");
    ExpectColour(Pixel(image, 52, 48), {0, 0, 0}, 1, "past the fill");
}

// Counts pixels whose red byte is above 200. The end column and row are excluded, and the caller
// must keep the range inside the image.
int CountBright(const Bitmap& image, int x0, int y0, int x1, int y1) {
    int bright = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x)
            bright += image.At(x, y)[0] > 200;
    }
    return bright;
}

TEST_F(GlRendererTest, UiTextInksItsRectOnly) {
    RenderFrame frame = Frame();
    UiText text;
    text.text = "HELLO";
    text.rect = {0, 0, 96, 40};
    text.pixelSize = 28;
    frame.ui = {text};
    Draw(frame);
    const Bitmap image = renderer_->ReadPixels();
    const int inked = CountBright(image, 0, 0, 96, 40);
    EXPECT_GT(inked, 200);
    EXPECT_LT(inked, 96 * 40 / 2);  // letters, not a filled block
    // Starts 8 rows below the rect's bottom edge at 40, so only ink well outside the rect counts.
    EXPECT_EQ(CountBright(image, 0, 48, 96, 96), 0);
}

TEST_F(GlRendererTest, WorldTextShowsWhereItStandsAndHidesBehindMeshes) {
    // Counts bright pixels in the middle 40 by 40 block, where text on the view axis must appear.
    // The wall is pure blue with no red, so CountBright ignores it and any count behind the wall
    // would be text showing through.
    const auto inked = [this](bool behindWall) {
        RenderFrame frame = Frame();
        WorldTextItem text;
        text.text = "+5";
        text.position = {0, 0, 8};
        text.size = 2;
        frame.worldTexts = {text};
        if (behindWall) frame.items.push_back(Box({0, 0, 5}, {6, 6, 0.5f}, Unlit({0, 0, 1, 1})));
        Draw(frame);
        return CountBright(renderer_->ReadPixels(), 28, 28, 68, 68);
    };
    EXPECT_GT(inked(false), 100);
    EXPECT_EQ(inked(true), 0);
}

int CountLit(const Bitmap& image) {
    int lit = 0;
    // Pixels are four bytes each, so stepping by 4 visits just the red bytes.
    for (size_t i = 0; i < image.rgba.size(); i += 4)
        lit += image.rgba[i] > 128;
    return lit;
}

// A box of the asked size at weight 100 that swells to half as wide and high again at weight 0.
Mesh SwellingBox(const Vec3& size) {
    Mesh mesh = BuildMesh(MeshDesc::Box(size));
    mesh.blendPositionDeltas.resize(mesh.positions.size());
    mesh.blendNormalDeltas.assign(mesh.positions.size(), Vec3(0));
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        // The stored shape is the swollen one, and the delta leads back to the plain box. For a
        // width of 3, a corner at x = 1.5 is stored at 2.25 with delta -0.75, so weight 50 puts it
        // at 1.875.
        const Vec3 plain = mesh.positions[i];
        mesh.positions[i] *= Vec3(1.5f, 1.5f, 1);
        mesh.blendPositionDeltas[i] = plain - mesh.positions[i];
    }
    // The positions have moved since the box was built, so its bounds must be taken again.
    mesh.ComputeBounds();
    return mesh;
}

TEST_F(GlRendererTest, BlendWeightChangesAMeshsSilhouette) {
    // The name must be registered before LoadMesh is asked for it below.
    RegisterProceduralMesh("swelling box", SwellingBox);
    const auto silhouette = [this](float weight) {
        RenderFrame frame = Frame();
        // Level with the box's centre and facing it squarely, so the silhouette is the front face
        // alone.
        frame.camera.position = {0, 1.6f, -14};
        frame.items.push_back(
            {renderer_->LoadMesh(MeshDesc::Procedural("swelling box", {3, 3.2f, 9})),
             glm::translate(Mat4(1), Vec3(0, 1.6f, 0)), Unlit(kRed), weight});
        Draw(frame);
        return CountLit(renderer_->ReadPixels());
    };
    const int plain = silhouette(100), half = silhouette(50), bloated = silhouette(0);
    EXPECT_GT(half, plain);
    EXPECT_GT(bloated, half);
    // The swollen face has 1.5 * 1.5 = 2.25 times the plain area, so 1.3 leaves ample room for
    // edge pixels.
    EXPECT_GT(bloated, plain * 1.3f);
}

TEST_F(GlRendererTest, MeshesAreSharedByDescAndForgottenWhenUnloaded) {
    const MeshHandle a = renderer_->LoadMesh(MeshDesc::Sphere(1));
    // Equal descs give the same handle, so one UnloadMesh ends it for everyone who loaded that
    // desc.
    EXPECT_EQ(renderer_->LoadMesh(MeshDesc::Sphere(1)), a);
    EXPECT_NE(renderer_->LoadMesh(MeshDesc::Sphere(2)), a);
    EXPECT_TRUE(renderer_->IsLoaded(a));

    renderer_->UnloadMesh(a);
    EXPECT_FALSE(renderer_->IsLoaded(a));
    const MeshHandle reloaded = renderer_->LoadMesh(MeshDesc::Sphere(1));
    EXPECT_TRUE(renderer_->IsLoaded(reloaded));
    EXPECT_FALSE(renderer_->IsLoaded(a));  // the slot came back with a new generation
    renderer_->UnloadMesh(a);              // a stale handle changes nothing
    EXPECT_TRUE(renderer_->IsLoaded(reloaded));
    EXPECT_FALSE(renderer_->IsLoaded(MeshHandle{}));
}

TEST_F(GlRendererTest, ItemsWithDeadHandlesAreSkippedAndCounted) {
    const MeshHandle gone = renderer_->LoadMesh(MeshDesc::Box({1, 1, 1}));
    renderer_->UnloadMesh(gone);
    RenderFrame frame = Frame();
    // Three kinds of dead handle: one already unloaded, one default-made, and one LoadMesh never
    // gave out. Each item must be passed over without stopping the frame.
    frame.items.push_back({gone, glm::translate(Mat4(1), Vec3(0, 0, 5)), Unlit(kRed), 0});
    frame.items.push_back({MeshHandle{}, Mat4(1), Unlit(kRed), 0});
    frame.items.push_back({MeshHandle{999, 0}, Mat4(1), Unlit(kRed), 0});
    const RenderStats stats = Draw(frame);
    EXPECT_EQ(stats.itemsSkipped, 3);
    EXPECT_EQ(stats.itemsDrawn, 0);
    ExpectColour(Pixel(renderer_->ReadPixels(), 48, 48), {0, 0, 0}, 1, "nothing drawn");
}

TEST_F(GlRendererTest, BadMeshesAndViewportsAreRefusedWithAReason) {
    Mesh broken;
    broken.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // The positions serve as normals just to make the counts match, leaving the index 7, where
    // only 0 to 2 exist, as the fault to report.
    broken.normals = broken.positions;
    broken.indices = {0, 1, 7};
    try {
        renderer_->UploadMesh(broken);
        FAIL() << "uploaded a mesh with an index out of range";
    } catch (const RenderError& error) {
        EXPECT_NE(std::string(error.what()).find("out of range"), std::string::npos);
    }
    EXPECT_THROW(renderer_->LoadMesh(MeshDesc::Sphere(0)), RenderError);
    RenderFrame frame = Frame();
    frame.camera.viewportWidth = 0;
    // The exception has to leave renderer_->Draw itself, before the helper gets to compare the GL
    // error count.
    EXPECT_THROW(Draw(frame), RenderError);
    frame.camera.viewportWidth = 100000;
    EXPECT_THROW(Draw(frame), RenderError);
}

TEST_F(GlRendererTest, UnknownSpriteDrawsPlainWhite) {
    RenderFrame frame = Frame();
    UiImage image;
    image.rect = {0, 0, 96, 96};
    // A missing sprite must neither throw nor hide the image, which keeps its rect and is drawn in
    // its own colour, white by default.
    image.sprite = "no_such_sprite";
    frame.ui = {image};
    ExpectColour(DrawAndRead(frame, {5, 5}), {255, 255, 255}, 1, "corner of an unknown sprite");
}

// A plain TEST, because the fixture's SetUp would make the very context that has to be absent
// here.
TEST(GlRendererWithoutContext, CreateReportsTheMissingContext) {
    GlRendererOptions options;
    options.fontFile = SCURRY_FONT_FILE;
    try {
        GlRenderer::Create(options);
        FAIL() << "a renderer was made without a context";
    } catch (const RenderError& error) {
        EXPECT_NE(std::string(error.what()).find("context"), std::string::npos) << error.what();
    }
}

TEST(GlRendererWithoutFont, CreateNamesTheMissingFontFile) {
    // Declared outside the try block so that the context outlives it. With a context in place, the
    // font is what makes Create fail.
    std::unique_ptr<RenderContext> context;
    try {
        context = RenderContext::Create({"scurry tests", 32, 32});
    } catch (const RenderError& error) {
        GTEST_SKIP() << "no OpenGL 3.3 context on this machine: " << error.what();
    }
    GlRendererOptions options;
    options.fontFile = "/nonexistent/font.ttf";
    EXPECT_THROW(GlRenderer::Create(options), RenderError);
}

}  // namespace
}  // namespace scurry
