/*
 * Builds render frames by hand, with no game world behind them: a camera, mesh items, floating
 * texts and UI elements are written straight into a RenderFrame. Solid things go through a
 * SceneBuilder, which loads each mesh from the renderer and appends an item to the frame it was
 * given, while texts, HUD and menu are pushed onto the frame directly. The sample scene runs its
 * helpers one after another, and they share positions, such as road edges and the water level, as
 * plain numbers. The crowded scene uses the same camera and builder to fill a grid with a chosen
 * number of items.
 */
#include "examples/SampleScene.h"

#include "art/GameMeshes.h"

#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <cmath>

namespace scurry {

namespace {

const Rgba kGrass{0.45f, 0.80f, 0.32f, 1};
const Rgba kGrassDark{0.38f, 0.72f, 0.28f, 1};
const Rgba kRoad{0.42f, 0.44f, 0.48f, 1};
const Rgba kMark{0.97f, 0.97f, 0.97f, 1};
const Rgba kWater{0.18f, 0.55f, 0.95f, 0.62f};
const Rgba kRiverBed{0.85f, 0.78f, 0.55f, 1};
const Rgba kCrowd{0.20f, 0.62f, 1.0f, 1};
const Rgba kBus{1.0f, 0.78f, 0.12f, 1};
const std::array<Rgba, 5> kCarColours = {{{0.95f, 0.25f, 0.30f, 1},
                                          {1.0f, 0.55f, 0.10f, 1},
                                          {0.60f, 0.35f, 0.95f, 1},
                                          {0.10f, 0.80f, 0.75f, 1},
                                          {0.98f, 0.40f, 0.70f, 1}}};

// Lanes run along Z, centred on 0, so they reach from -60 to 60.
constexpr float kLaneLength = 120;

Mat4 At(const Vec3& position) {
    return glm::translate(Mat4(1), position);
}

// Sets the colour only. An alpha below 1 does not set `transparent`, so callers that want it, such
// as the water, set the flag themselves.
Material Colour(const Rgba& colour) {
    Material material;
    material.baseColour = colour;
    return material;
}

// The in-play camera: above and behind the crowd, looking along +X and down.
CameraView PlayCamera(int width, int height) {
    CameraView camera;
    camera.viewportWidth = width;
    camera.viewportHeight = height;
    camera.position = {-16.5f, 19, 0};
    // The right factor applies first: pitch 45 degrees down about X, then turn from +Z to +X. From
    // height 19 at x = -16.5 the centre of the view meets the ground at x = 2.5.
    camera.rotation = glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0)) *
                      glm::angleAxis(glm::radians(45.0f), Vec3(1, 0, 0));
    camera.fovDegrees = 50;
    return camera;
}

// Borrows the renderer and the frame, so both must outlive it. Everything it places ends up in
// Add.
class SceneBuilder {
  public:
    SceneBuilder(GlRenderer& renderer, RenderFrame& frame) : renderer_(renderer), frame_(frame) {}

    void Add(const MeshDesc& desc, const Mat4& model, const Material& material,
             float blendWeight = 0) {
        frame_.items.push_back({renderer_.LoadMesh(desc), model, material, blendWeight});
    }

    // A strip of ground across the lanes' direction: from x0 to x1, as long as the lanes.
    void Strip(float x0, float x1, float top, const Rgba& colour) {
        const float depth = 1;
        // Boxes are placed by their centre, so it goes half the depth below `top`. Strip(6, 11,
        // -0.7f, ...) gives a 5 wide box centred at x = 8.5, y = -1.2.
        Add(MeshDesc::Box({x1 - x0, depth, kLaneLength}), At({(x0 + x1) / 2, top - depth / 2, 0}),
            Colour(colour));
    }

    void Road(float x0, float x1) {
        Strip(x0, x1, 0, kRoad);
        for (float x : {x0 + 0.25f, x1 - 0.25f}) {
            // Markings are 0.02 thick and centred at 0.01, so they lie on the road surface instead
            // of sharing its plane.
            Add(MeshDesc::Box({0.18f, 0.02f, kLaneLength}), At({x, 0.01f, 0}), Colour(kMark));
        }
        const float middle = (x0 + x1) / 2;
        // Dashes 2 long with centres every 4 leave gaps of 2: 30 of them, centred from z = -60 to
        // 56.
        for (float z = -kLaneLength / 2; z < kLaneLength / 2; z += 4) {
            Add(MeshDesc::Box({0.22f, 0.02f, 2}), At({middle, 0.01f, z}), Colour(kMark));
        }
    }

    void Car(const Vec3& position, const Rgba& colour, float heading) {
        // Parts are placed in the car's own space and then turned with it, so at heading 180 the
        // cabin's -0.25 offset points to +Z.
        const Mat4 base = At(position) * glm::rotate(Mat4(1), glm::radians(heading), {0, 1, 0});
        Add(MeshDesc::Box({1.7f, 0.75f, 3.4f}), base * At({0, 0.55f, 0}), Colour(colour));
        Add(MeshDesc::Box({1.45f, 0.55f, 1.8f}), base * At({0, 1.2f, -0.25f}),
            Colour({0.25f, 0.33f, 0.45f, 1}));
        Add(MeshDesc::Box({1.55f, 0.12f, 1.9f}), base * At({0, 1.5f, -0.25f}),
            Colour({0.97f, 0.97f, 1.0f, 1}));
        for (float x : {-0.8f, 0.8f}) {
            for (float z : {-1.1f, 1.1f}) {
                // The quarter turn about Z lays the cylinder's axis across the car, and the 0.32
                // lift equals its radius, so the wheels touch the ground.
                Add(MeshDesc::Cylinder(0.32f, 0.3f, 16),
                    base * At({x, 0.32f, z}) *
                        glm::rotate(Mat4(1), glm::radians(90.0f), Vec3(0, 0, 1)),
                    Colour({0.15f, 0.15f, 0.17f, 1}));
            }
        }
    }

    void Tree(const Vec3& position, float scale) {
        // Only the crown is resized. The trunk keeps its length of 1.2 and just moves with the
        // scale, so at 0.8 its foot is 0.12 below `position`.
        Add(MeshDesc::Cylinder(0.18f, 1.2f, 10), At(position + Vec3(0, 0.6f, 0) * scale),
            Colour({0.55f, 0.36f, 0.2f, 1}));
        Add(MeshDesc::Sphere(0.8f, 16),
            At(position + Vec3(0, 1.6f, 0) * scale) * glm::scale(Mat4(1), Vec3(scale)),
            Colour({0.24f, 0.62f, 0.24f, 1}));
    }

    void Character(const Vec3& position, const Rgba& colour) {
        // `position` is at the feet: the body is centred at half its height of 1.1, and the head
        // overlaps its top slightly.
        Add(MeshDesc::Capsule(0.28f, 1.1f), At(position + Vec3(0, 0.55f, 0)), Colour(colour));
        Add(MeshDesc::Sphere(0.24f, 16), At(position + Vec3(0, 1.32f, 0)), Colour(colour));
    }

  private:
    GlRenderer& renderer_;
    RenderFrame& frame_;
};

void AddGround(SceneBuilder& scene) {
    scene.Strip(-14, -3, 0, kGrass);
    scene.Road(-3, 4);
    scene.Strip(4, 6, 0, kGrassDark);
    scene.Strip(6, 11, -0.7f, kRiverBed);
    scene.Strip(11, 13, 0, kGrass);
    scene.Road(13, 20);
    scene.Strip(20, 40, 0, kGrassDark);
    // Fills the gap between the banks, x from 6 to 11, with its surface at 0 and its underside 0.2
    // above the river bed.
    scene.Add(MeshDesc::Box({5, 0.5f, kLaneLength}), At({8.5f, -0.25f, 0}), [] {
        Material water = Colour(kWater);
        water.transparent = true;
        return water;
    }());
}

void AddTraffic(SceneBuilder& scene) {
    scene.Car({-1.3f, 0, 3.5f}, kCarColours[0], 0);
    scene.Car({2.3f, 0, -2.5f}, kCarColours[1], 180);
    scene.Car({-1.3f, 0, -7.5f}, kCarColours[2], 0);
    scene.Car({14.7f, 0, 4.5f}, kCarColours[3], 0);
    scene.Car({18.3f, 0, -4}, kCarColours[4], 180);
    // Floats in the river: it spans y from -0.2 to 0.3, so its top shows above the water.
    scene.Add(MeshDesc::Box({2.4f, 0.5f, 4.5f}), At({8.5f, 0.05f, 1.5f}),
              Colour({0.62f, 0.40f, 0.24f, 1}));
}

void AddCrowd(SceneBuilder& scene) {
    const std::array<Vec2, 12> slots = {{{0, 0},
                                         {0.8f, 0.3f},
                                         {-0.7f, 0.5f},
                                         {0.2f, -0.9f},
                                         {-0.5f, -0.7f},
                                         {0.9f, -0.6f},
                                         {-1.3f, -0.2f},
                                         {0.5f, 1.1f},
                                         {-0.4f, 1.4f},
                                         {1.5f, 0.4f},
                                         {-1.5f, 0.9f},
                                         {1.2f, -1.4f}}};
    for (const Vec2& slot : slots)
        scene.Character({-5.5f + slot.x, 0, slot.y}, kCrowd);
}

void AddScenery(SceneBuilder& scene) {
    for (float z : {-6.0f, 5.5f, 9.0f})
        scene.Tree({-9.5f, 0, z}, 1.0f);
    for (float z : {-5.0f, 6.0f})
        scene.Tree({12, 0, z}, 0.8f);
    // The named mesh has to be registered before this runs. This is the one item with a non-zero
    // blend weight.
    scene.Add(MeshDesc::Procedural("bus", {3.0f, 3.2f, 9.0f}), At({24.5f, 1.6f, 0}), Colour(kBus),
              100);
    Material marker = Colour({1, 1, 1, 0.9f});
    marker.unlit = true;
    marker.transparent = true;
    scene.Add(MeshDesc::Box({0.5f, 0.04f, kLaneLength}), At({22, 0.03f, 0}), marker);
}

void AddWorldTexts(RenderFrame& frame) {
    WorldTextItem plus;
    plus.text = "+5";
    plus.position = {2.3f, 1.8f, 3.2f};
    plus.size = 1.3f;
    plus.colour = {0.3f, 1.0f, 0.35f, 1};
    plus.style.outlineColour = {0.05f, 0.25f, 0.05f, 1};
    plus.style.outlineWidth = 0.09f;
    frame.worldTexts.push_back(plus);
    // Starts as a copy, so whatever is not set again, such as the outline width, carries over.
    WorldTextItem close = plus;
    close.text = "Close!";
    close.position = {-4.2f, 2.6f, 0};
    close.size = 1.1f;
    close.colour = {1.0f, 0.92f, 0.2f, 1};
    close.style.outlineColour = {0.45f, 0.15f, 0.0f, 1};
    frame.worldTexts.push_back(close);
}

UiText Label(const std::string& text, const UiRect& rect, float size, const Rgba& colour) {
    UiText label;
    label.text = text;
    label.rect = rect;
    label.pixelSize = size;
    label.colour = colour;
    label.style.outlineColour = {0.1f, 0.12f, 0.2f, 1};
    label.style.outlineWidth = 0.08f;
    label.style.shadowColour = {0, 0, 0, 0.35f};
    return label;
}

UiImage Picture(const std::string& sprite, const UiRect& rect, const Rgba& colour) {
    UiImage image;
    image.sprite = sprite;
    image.rect = rect;
    image.colour = colour;
    return image;
}

void AddHud(RenderFrame& frame, float width) {
    // Widths follow the viewport while heights are fixed pixels. At width 540 the bar is 399.6
    // wide and starts at x = 70.2.
    const float barWidth = width * 0.74f;
    const float barX = (width - barWidth) / 2;
    frame.ui.push_back(Label("Level 3", {0, 26, width, 50}, 42, {1, 1, 1, 1}));
    UiImage track = Picture("panel_rounded", {barX, 92, barWidth, 30}, {0.1f, 0.12f, 0.2f, 0.45f});
    track.cornerSize = 15;
    frame.ui.push_back(track);
    // Copies the track and insets it by 4 on each side, which also takes the corner size from 15
    // to 11.
    UiImage fill = track;
    fill.rect = {barX + 4, 96, barWidth - 8, 22};
    fill.colour = {0.35f, 0.9f, 0.3f, 1};
    fill.cornerSize = 11;
    fill.fillAmount = 0.42f;
    frame.ui.push_back(fill);
    for (int i = 0; i < 3; ++i) {
        // Markers sit at a quarter, half and three quarters of the bar, less half their 52 pixel
        // width. The fill of 0.42 has passed only the first, so only that star is lit.
        const float x = barX + barWidth * (i + 1) / 4.0f - 26;
        frame.ui.push_back(Picture("checkpoint_marker", {x, 81, 52, 52}, {1, 1, 1, 1}));
        const bool lit = i == 0;
        frame.ui.push_back(Picture(lit ? "star" : "star_empty", {x + 9, 89, 34, 34},
                                   lit ? Rgba{1, 0.82f, 0.1f, 1} : Rgba{0.45f, 0.47f, 0.55f, 1}));
    }
    frame.ui.push_back(Picture("haptic_on", {width - 76, 150, 56, 56}, {1, 1, 1, 0.95f}));
}

void AddMenu(RenderFrame& frame, float width, float height) {
    // Anchored to the bottom edge: a height of 210 starting 250 up leaves a margin of 40.
    const UiRect panel{width * 0.12f, height - 250, width * 0.76f, 210};
    UiImage back = Picture("panel_rounded", panel, {1, 1, 1, 0.92f});
    back.cornerSize = 36;
    frame.ui.push_back(back);
    UiText title = Label("Hold to run!", {panel.x, panel.y + 14, panel.width, 56}, 36,
                         {0.15f, 0.2f, 0.35f, 1});
    // Drops the outline and shadow that Label has just set, so it must come after that call.
    title.style = {};
    frame.ui.push_back(title);
    UiImage button = Picture("panel_rounded", {panel.x + 50, panel.y + 90, panel.width - 100, 84},
                             {0.2f, 0.78f, 0.3f, 1});
    button.cornerSize = 42;
    frame.ui.push_back(button);
    frame.ui.push_back(Label("PLAY", button.rect, 46, {1, 1, 1, 1}));
    // Overlaps the button's right end and hangs 10 pixels below the panel.
    UiImage hand =
        Picture("hand", {panel.x + panel.width - 112, panel.y + 128, 92, 92}, {1, 1, 1, 1});
    hand.rotation = 20;
    frame.ui.push_back(hand);
}

}  // namespace

RenderFrame BuildSampleScene(GlRenderer& renderer, int width, int height) {
    // The bus is the game's: its mesh is built when the frame loads it.
    RegisterGameMeshes();
    RenderFrame frame;
    frame.camera = PlayCamera(width, height);
    SceneBuilder scene(renderer, frame);
    AddGround(scene);
    AddTraffic(scene);
    AddCrowd(scene);
    AddScenery(scene);
    AddWorldTexts(frame);
    AddHud(frame, static_cast<float>(width));
    AddMenu(frame, static_cast<float>(width), static_cast<float>(height));
    return frame;
}

RenderFrame BuildCrowdedScene(GlRenderer& renderer, int count, int width, int height) {
    RenderFrame frame;
    frame.camera = PlayCamera(width, height);
    SceneBuilder scene(renderer, frame);
    scene.Strip(-40, 60, 0, kGrass);
    const std::array<MeshDesc, 3> shapes = {MeshDesc::Box({0.8f, 0.8f, 0.8f}),
                                            MeshDesc::Capsule(0.3f, 1.2f), MeshDesc::Sphere(0.4f)};
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    // Starts at 1 because the ground strip is already one item, so a positive `count` is the
    // frame's total.
    for (int i = 1; i < count; ++i) {
        // Fills row by row, rows going away along X. With count 100 there are 10 columns, and item
        // 23 is in row 2, column 3: x = -3.6, z = (3 - 5) * 1.2 = -2.4. A count of 0 gives 0
        // columns, but then the loop never divides by it.
        const Vec3 position{-6 + (i / columns) * 1.2f, 0.6f, (i % columns - columns / 2) * 1.2f};
        scene.Add(shapes[i % shapes.size()], At(position),
                  Colour(kCarColours[i % kCarColours.size()]));
    }
    return frame;
}

}  // namespace scurry
