/*
 * Checks how a scene's mesh renderers become the draw items of a RenderFrame, without drawing
 * anything. The tests fill mesh and material records, attach MeshRenderer components that refer to
 * them, and have the scene renderer build a frame through a loader that notes each desc it is
 * asked for. They then look at the items' transforms, materials, weights and handles, at the loads
 * made and at the log. Records are shared between renderers, so several tests also check that
 * building a frame or overriding a material leaves them unchanged. The last tests convert records
 * directly, with no scene.
 */
#include "SceneRenderFixture.h"

#include "platform/render/AssetLooks.h"
#include "platform/render/ProceduralMeshes.h"
#include "platform/render/RenderError.h"

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>

namespace scurry {
namespace {

const Rgba kRed{1, 0, 0, 1};
const Rgba kGrey{0.5f, 0.5f, 0.5f, 1};

class MeshRendererTest : public SceneRenderFixture {};

TEST_F(MeshRendererTest, DrawItemFollowsItsNodeThroughTurnedAndScaledParents) {
    GameObject& parent = scene.CreateObject("Lane");
    parent.GetNode().SetLocalPosition({1, 2, 3});
    // The child's offset (0, 0, 1) is doubled to (0, 0, 2), turned to (2, 0, 0) and moved by the
    // parent to (3, 2, 3).
    parent.GetNode().SetLocalEulerAngles({0, 90, 0});
    parent.GetNode().SetLocalScale({2, 2, 2});
    MeshRenderer& car = MakeRenderer("Car", MakeMesh("Box"), nullptr, &parent.GetNode());
    car.GetNode().SetLocalPosition({0, 0, 1});
    car.GetNode().SetLocalScale({1, 3, 1});

    RenderFrame frame = Build();
    ASSERT_EQ(frame.items.size(), 1u);
    const Mat4& model = frame.items[0].model;
    // A quarter turn about Y takes the child's +Z offset to +X, doubled by the parent's scale.
    ExpectNear(Place(model, {0, 0, 0}), {3, 2, 3}, "origin");
    // Subtracting the placed origin leaves the direction and length of an axis. The child's height
    // scale 3 times the parent's 2 gives 6.
    ExpectNear(Place(model, {0, 1, 0}) - Place(model, {0, 0, 0}), {0, 6, 0}, "up axis");
    ExpectNear(Place(model, {0, 0, 1}) - Place(model, {0, 0, 0}), {2, 0, 0}, "forward axis");
    ExpectNear(model, car.GetNode().LocalToWorld());

    parent.GetNode().SetLocalPosition({-4, 0, 0});
    // This replaces the items that `model` refers to, so the check below goes through the frame
    // again. The parent alone moved, and the child must follow: -4 + 2 = -2.
    frame = Build();
    ExpectNear(Place(frame.items[0].model, {0, 0, 0}), {-2, 0, 0}, "after the parent moved");
}

// One change made to a drawable renderer, or to the mesh records behind it, and the number of
// items the frame should then hold.
struct SkipCase {
    const char* name;
    std::function<void(MeshRenderer&, std::vector<std::unique_ptr<MeshAsset>>& records)> change;
    std::size_t items;
};

// GoogleTest finds this by its name and signature and prints the case's name, where it would
// otherwise dump the struct's bytes.
void PrintTo(const SkipCase& c, std::ostream* out) {
    *out << c.name;
}

class MeshRendererSkipTest : public SceneRenderFixture,
                             public ::testing::WithParamInterface<SkipCase> {};

TEST_P(MeshRendererSkipTest, OnlyLiveRenderersWithAMeshDraw) {
    GameObject& parent = scene.CreateObject("Parent");
    MeshRenderer& renderer = MakeRenderer("Box", MakeMesh("Box"), nullptr, &parent.GetNode());
    // The change comes after the renderer is complete and before the frame is built, so the
    // "Drawn" case, which changes nothing, proves that the setup draws by itself.
    GetParam().change(renderer, meshRecords);
    EXPECT_EQ(Build().items.size(), GetParam().items);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MeshRendererSkipTest,
    ::testing::Values(SkipCase{"Drawn", [](MeshRenderer&, auto&) {}, 1},
                      SkipCase{"Disabled", [](MeshRenderer& r, auto&) { r.SetEnabled(false); }, 0},
                      SkipCase{"ObjectInactive",
                               [](MeshRenderer& r, auto&) { r.GetGameObject().SetActive(false); },
                               0},
                      SkipCase{"ParentInactive",
                               [](MeshRenderer& r, auto&) {
                                   // The child's own object stays active, so the frame has to take
                                   // the parent's state into account.
                                   r.GetNode().Parent()->GetGameObject().SetActive(false);
                               },
                               0},
                      SkipCase{"NoMesh", [](MeshRenderer& r, auto&) { r.mesh = nullptr; }, 0},
                      SkipCase{"MeshRecordFreed",
                               [](MeshRenderer&, std::vector<std::unique_ptr<MeshAsset>>& records) {
                                   // Destroys the mesh record while the renderer still refers to
                                   // it. The reference must then count as no mesh, not lead to
                                   // freed memory.
                                   records.clear();
                               },
                               0},
                      SkipCase{"ReEnabled",
                               [](MeshRenderer& r, auto&) {
                                   // Guards against a renderer that is dropped when disabled and
                                   // never taken up again.
                                   r.SetEnabled(false);
                                   r.SetEnabled(true);
                               },
                               1}),
    [](const ::testing::TestParamInfo<SkipCase>& testInfo) { return testInfo.param.name; });

TEST_F(MeshRendererTest, MaterialOverrideLeavesTheSharedRecordAlone) {
    MeshAsset& box = MakeMesh("Box");
    MaterialAsset& red = MakeMaterial("Red", kRed);
    MaterialAsset& grey = MakeMaterial("Grey", kGrey);
    MeshRenderer& pickup = MakeRenderer("Pickup", box, &red);
    MakeRenderer("Other", box, &red);

    // The override belongs to this renderer alone. The other renderer, the red record and even
    // this renderer's own material list must all stay as they were.
    pickup.SetMaterial(grey);

    const RenderFrame frame = Build();
    ASSERT_EQ(frame.items.size(), 2u);
    // Items come in the order the renderers were made, so item 0 is the pickup.
    EXPECT_EQ(frame.items[0].material.baseColour, kGrey);
    EXPECT_EQ(frame.items[1].material.baseColour, kRed);
    EXPECT_EQ(red.colour, kRed);
    ASSERT_EQ(pickup.materials.size(), 1u);
    EXPECT_EQ(pickup.materials[0].Get(), &red);
}

TEST_F(MeshRendererTest, SetMaterialChangesTheFirstSlotOnly) {
    MaterialAsset& red = MakeMaterial("Red", kRed);
    MaterialAsset& blue = MakeMaterial("Blue", {0, 0, 1, 1});
    MeshRenderer& renderer = MakeRenderer("Car", MakeMesh("Box"), &red);
    // A second slot, which the override must not touch.
    renderer.materials.push_back(&blue);

    renderer.SetMaterial(MakeMaterial("Grey", kGrey));

    EXPECT_EQ(renderer.MaterialCount(), 2u);
    EXPECT_EQ(renderer.DrawnMaterial(0).baseColour, kGrey);
    EXPECT_EQ(renderer.DrawnMaterial(1).baseColour, (Rgba{0, 0, 1, 1}));
    // Slot 2 is past the end of the two materials and gives the default material instead of
    // failing.
    EXPECT_EQ(renderer.DrawnMaterial(2), Material{});
}

TEST_F(MeshRendererTest, RendererWithoutMaterialsDrawsTheDefaultMaterial) {
    MakeRenderer("Plain", MakeMesh("Box"));
    const RenderFrame frame = Build();
    ASSERT_EQ(frame.items.size(), 1u);
    EXPECT_EQ(frame.items[0].material, Material{});
}

struct WeightCase {
    float set;
    float drawn;
};

class BlendWeightTest : public SceneRenderFixture,
                        public ::testing::WithParamInterface<WeightCase> {};

TEST_P(BlendWeightTest, WeightIsClampedAndReachesTheDrawItem) {
    MeshRenderer& bus = MakeRenderer("Bus", MakeMesh("Bus"));
    // Sets a known weight first, so that a refused value can be told from one clamped to 0. After
    // NaN the weight must still be 40, while 150 becomes 100 and -5 becomes 0.
    bus.SetBlendShapeWeight(40);
    bus.SetBlendShapeWeight(GetParam().set);
    const RenderFrame frame = Build();
    ASSERT_EQ(frame.items.size(), 1u);
    EXPECT_FLOAT_EQ(frame.items[0].blendWeight, GetParam().drawn);
}

INSTANTIATE_TEST_SUITE_P(
    Weights, BlendWeightTest,
    ::testing::Values(WeightCase{0, 0}, WeightCase{62.5f, 62.5f}, WeightCase{150, 100},
                      WeightCase{-5, 0}, WeightCase{std::numeric_limits<float>::quiet_NaN(), 40}));

// The two switches and their expected result, which is true only when both are on.
struct ShadowCase {
    bool rendererCasts;
    bool materialCasts;
    bool drawnCasts;
};

class CastShadowsTest : public SceneRenderFixture,
                        public ::testing::WithParamInterface<ShadowCase> {};

TEST_P(CastShadowsTest, BothTheRendererAndItsMaterialMustCast) {
    MaterialAsset& material = MakeMaterial("Stone", kGrey);
    material.castsShadow = GetParam().materialCasts;
    MeshRenderer& renderer = MakeRenderer("Rock", MakeMesh("Box"), &material);
    renderer.castShadows = GetParam().rendererCasts;
    const RenderFrame frame = Build();
    ASSERT_EQ(frame.items.size(), 1u);
    EXPECT_EQ(frame.items[0].material.castsShadow, GetParam().drawnCasts);
    // The combined answer goes into the item's own copy of the material. Written to the shared
    // record, it would switch off shadows for every other renderer using it.
    EXPECT_TRUE(material.castsShadow == GetParam().materialCasts);
}

INSTANTIATE_TEST_SUITE_P(Switches, CastShadowsTest,
                         ::testing::Values(ShadowCase{true, true, true},
                                           ShadowCase{false, true, false},
                                           ShadowCase{true, false, false}));

TEST_F(MeshRendererTest, EachMeshRecordIsLoadedOnceAcrossFrames) {
    MeshAsset& box = MakeMesh("Box", {1, 2, 3});
    MeshAsset& tile = MakeMesh("Tile", {1, 0.2f, 1});
    for (int i = 0; i < 3; ++i)
        MakeRenderer("Box", box);
    MakeRenderer("Tile", tile);

    Build();
    const RenderFrame frame = Build();
    // Four renderers over two frames use two records, so there are two loads: the box's first,
    // then the tile's.
    ASSERT_EQ(loader.loads.size(), 2u);
    EXPECT_EQ(loader.loads[0], MeshDesc::Box({1, 2, 3}));
    ASSERT_EQ(frame.items.size(), 4u);
    // Items 0 to 2 are the boxes and share one handle, while item 3 is the tile.
    EXPECT_EQ(frame.items[0].mesh, frame.items[2].mesh);
    EXPECT_NE(frame.items[0].mesh, frame.items[3].mesh);

    // Editing a record in place must be noticed at the next build. The new size makes a different
    // desc, so a third load follows and the box gets a new handle, while the tile is not loaded
    // again.
    box.size = {4, 4, 4};
    const RenderFrame edited = Build();
    ASSERT_EQ(loader.loads.size(), 3u);
    EXPECT_EQ(loader.loads[2], MeshDesc::Box({4, 4, 4}));
    EXPECT_NE(edited.items[0].mesh, frame.items[0].mesh);
}

TEST_F(MeshRendererTest, AnotherLoaderGetsItsOwnMeshes) {
    MakeRenderer("Box", MakeMesh("Box"));
    Build();
    CountingLoader other;
    // The fixture's loader already holds this mesh, but a handle means something only to the
    // loader that gave it, so the new one has to be asked as well.
    sceneRenderer.BuildFrame(scene, other, 100, 100);
    EXPECT_EQ(other.loads.size(), 1u);
}

TEST_F(MeshRendererTest, AMeshThatCannotBeBuiltIsReportedOnceAndNotDrawn) {
    MeshAsset& broken = MakeMesh("Ball");
    broken.shape = MeshAsset::Shape::Sphere;
    // A radius that building the mesh refuses, so the fault lies in the record and not in the
    // loader.
    broken.radius = -1;
    MakeRenderer("Ball", broken);
    MakeRenderer("Box", MakeMesh("Box"));

    // Capturing must start before the first Build, because that is when the fault is logged.
    LogCapture log;
    Build();
    const RenderFrame frame = Build();
    EXPECT_EQ(frame.items.size(), 1u);
    // Two frames were built but one message is expected: a failed record is remembered and not
    // reported again in every frame.
    EXPECT_EQ(log.Count("mesh 'Ball': sphere radius must be positive"), 1);
    // The one load is the box's. The broken ball never reached the loader, and it did not keep the
    // box from being drawn.
    EXPECT_EQ(loader.loads.size(), 1u);
}

// Collects what Validate reports as "field: message" strings, so a test can compare the whole list
// at once.
struct RecordedFaults final : CheckReport {
    std::vector<std::string> errors;
    void Error(std::string_view field, std::string message) override {
        errors.push_back(std::string(field) + ": " + message);
    }
    // Warnings are dropped, so they cannot upset the comparison of errors.
    void Warning(std::string_view, std::string) override {}
};

TEST_F(MeshRendererTest, AProceduralMeshTheGameDidNotRegisterIsAFaultInTheData) {
    MeshAsset& barrel = MakeMesh("Barrel");
    barrel.shape = MeshAsset::Shape::Procedural;
    barrel.procedural = "barrel";
    MeshRenderer& renderer = MakeRenderer("Barrel", barrel);

    RecordedFaults before;
    renderer.Validate(before);
    // The first "mesh" is the field name that RecordedFaults puts in front, and the message proper
    // begins at the second.
    EXPECT_EQ(before.errors,
              std::vector<std::string>{
                  "mesh: mesh 'Barrel' names no registered procedural mesh \"barrel\""});

    // Registration is kept outside the fixture and the renderer, so the check that expects a fault
    // has to run before it. The same unchanged renderer then passes.
    RegisterProceduralMesh("barrel",
                           [](const Vec3& size) { return BuildMesh(MeshDesc::Box(size)); });
    RecordedFaults after;
    renderer.Validate(after);
    EXPECT_TRUE(after.errors.empty());
}

class FailingLoader : public MeshLoader {
  public:
    // Refuses every mesh, as a loader does when the graphics side fails although the record is
    // sound.
    MeshHandle LoadMesh(const MeshDesc&) override { throw RenderError("out of video memory"); }
};

TEST_F(MeshRendererTest, ALoaderFaultIsReportedAndTheMeshLeftOut) {
    MakeRenderer("Box", MakeMesh("Crate"));
    FailingLoader failing;
    LogCapture log;
    // BuildFrame must catch the loader's exception itself: the caller still gets a frame, only
    // without the item, and the log names the record along with the loader's reason.
    const RenderFrame frame = sceneRenderer.BuildFrame(scene, failing, 100, 100);
    EXPECT_TRUE(frame.items.empty());
    EXPECT_TRUE(log.Contains("mesh 'Crate': out of video memory"));
}

// How to fill a fresh record, and the desc it must turn into.
struct DescCase {
    const char* name;
    std::function<void(MeshAsset&)> fill;
    MeshDesc desc;
};

void PrintTo(const DescCase& c, std::ostream* out) {
    *out << c.name;
}

class MeshDescTest : public ::testing::TestWithParam<DescCase> {};

TEST_P(MeshDescTest, RecordBecomesTheDescOfItsShape) {
    MeshAsset record;
    GetParam().fill(record);
    // Compares whole descs, so a field the shape does not use but that leaks into the desc fails
    // too. Descs decide which meshes are shared, so such a leak would load equal shapes twice.
    EXPECT_EQ(ToMeshDesc(record), GetParam().desc);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshDescTest,
    ::testing::Values(DescCase{"Box",
                               [](MeshAsset& m) {
                                   // The shape is left unset, so this case also relies on a new
                                   // record being a box.
                                   m.size = {1, 2, 3};
                               },
                               MeshDesc::Box({1, 2, 3})},
                      DescCase{
                          "Sphere",
                          [](MeshAsset& m) {
                              m.shape = MeshAsset::Shape::Sphere;
                              m.radius = 0.2f;
                              m.segments = 12;
                              m.size = {9, 9, 9};  // unused by a sphere: must not split the cache
                          },
                          MeshDesc::Sphere(0.2f, 12)},
                      DescCase{"CapsuleAlongX",
                               [](MeshAsset& m) {
                                   m.shape = MeshAsset::Shape::Capsule;
                                   m.radius = 0.3f;
                                   m.height = 1.5f;
                                   // Records have an axis type of their own, which must be
                                   // translated to the renderer's.
                                   m.axis = MeshAsset::Axis::X;
                                   m.segments = 10;
                               },
                               MeshDesc::Capsule(0.3f, 1.5f, Axis::X, 10)},
                      DescCase{"Cylinder",
                               [](MeshAsset& m) {
                                   m.shape = MeshAsset::Shape::Cylinder;
                                   m.radius = 0.35f;
                                   m.height = 0.3f;
                                   m.segments = 16;
                               },
                               MeshDesc::Cylinder(0.35f, 0.3f, 16)},
                      DescCase{"Plane",
                               [](MeshAsset& m) {
                                   m.shape = MeshAsset::Shape::Plane;
                                   // A plane takes its width from x and its depth from z. The 7 in
                                   // y must not show up in the desc.
                                   m.size = {4, 7, 40};
                               },
                               MeshDesc::Plane(4, 40)},
                      DescCase{"Procedural",
                               [](MeshAsset& m) {
                                   m.shape = MeshAsset::Shape::Procedural;
                                   m.procedural = "crate";
                                   // A procedural mesh keeps all three sizes, which are passed to
                                   // the builder registered under its name.
                                   m.size = {3, 3, 8};
                               },
                               MeshDesc::Procedural("crate", {3, 3, 8})}),
    [](const ::testing::TestParamInfo<DescCase>& testInfo) { return testInfo.param.name; });

TEST(MaterialLookTest, RecordBecomesTheRenderersMaterial) {
    MaterialAsset record;
    // Each channel differs from its neighbours except for the alpha of 0.5, which must be carried
    // over with the colour.
    record.colour = {0.2f, 0.4f, 0.6f, 0.5f};
    record.transparent = true;
    record.unlit = true;
    record.castsShadow = false;
    const Material look = ToMaterial(record);
    EXPECT_EQ(look.baseColour, record.colour);
    EXPECT_TRUE(look.transparent);
    EXPECT_TRUE(look.unlit);
    EXPECT_FALSE(look.castsShadow);
}

}  // namespace
}  // namespace scurry
