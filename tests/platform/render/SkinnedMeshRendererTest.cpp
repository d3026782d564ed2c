/*
 * Poses a small figure of bones and mesh parts, builds render frames from it and checks the draw
 * items that come out. Each part with a mesh becomes one item, in the order of the parts list, so
 * the tests address body, head and disc as items 0, 1 and 2. Bones are read afresh at each build,
 * which is why moving a node between two builds moves the parts that hang on it.
 */
#include "SceneRenderFixture.h"

#include "platform/render/SkinnedMeshRenderer.h"

namespace scurry {
namespace {

const Rgba kBlue{0, 0, 1, 1};
const Rgba kSkin{1, 0.8f, 0.6f, 1};
const Rgba kGrey{0.5f, 0.5f, 0.5f, 1};

// A figure at (5, 0, 0): hips one unit up, a spine above them turned a quarter about Z, a body
// part on the spine, a head part on the hips, and a shadow disc on the figure's own node.
class SkinnedMeshRendererTest : public SceneRenderFixture {
  protected:
    // The fixture leaves some fields at their defaults on purpose of the tests: the disc has no
    // bone and so follows the figure's own node, and body and disc keep the default material index
    // while the head picks slot 1.
    void SetUp() override {
        GameObject& root = scene.CreateObject("Member");
        root.GetNode().SetLocalPosition({5, 0, 0});
        hips = &scene.CreateObject("Hips", &root.GetNode()).GetNode();
        hips->SetLocalPosition({0, 1, 0});
        spine = &scene.CreateObject("Spine", hips).GetNode();
        spine->SetLocalPosition({0, 0.5f, 0});
        spine->SetLocalEulerAngles({0, 0, 90});

        skin = &root.AddComponent<SkinnedMeshRenderer>();
        skin->materials = {&blue, &skinTone};
        SkinnedPart body;
        body.bone = spine;
        body.mesh = &MakeMesh("Body");
        body.offsetPosition = {1, 0, 0};
        body.offsetScale = {1, 2, 1};
        SkinnedPart head;
        head.bone = hips;
        head.mesh = &MakeMesh("Head");
        head.materialIndex = 1;
        SkinnedPart disc;
        disc.mesh = &MakeMesh("Disc");
        skin->parts = {body, head, disc};
    }

    MaterialAsset& blue = MakeMaterial("Blue", kBlue);
    MaterialAsset& skinTone = MakeMaterial("Skin", kSkin);
    Node* hips = nullptr;
    Node* spine = nullptr;
    SkinnedMeshRenderer* skin = nullptr;
};

TEST_F(SkinnedMeshRendererTest, PartsRideTheirBonesWithTheirOffsets) {
    RenderFrame frame = Build();
    // The size is asserted first because the lines below index into the items.
    ASSERT_EQ(frame.items.size(), 3u);
    // The spine's quarter turn about Z takes the body's +X offset to +Y; its y scale of 2 then
    // lies along the world's -X.
    ExpectNear(Place(frame.items[0].model, {0, 0, 0}), {5, 2.5f, 0}, "body");
    ExpectNear(Place(frame.items[0].model, {0, 1, 0}) - Place(frame.items[0].model, {0, 0, 0}),
               {-2, 0, 0}, "body's up axis");
    ExpectNear(Place(frame.items[1].model, {0, 0, 0}), {5, 1, 0}, "head");
    ExpectNear(Place(frame.items[2].model, {0, 0, 0}), {5, 0, 0}, "disc on the figure's node");
    EXPECT_EQ(frame.items[0].material.baseColour, kBlue);
    EXPECT_EQ(frame.items[1].material.baseColour, kSkin);

    hips->SetLocalPosition({0, 0.2f, 3});
    frame = Build();
    // The hips now stand at 0.2 and z = 3, so the body is at 0.2 + 0.5 + 1 = 1.7. It follows
    // although its own bone, the spine, was not touched.
    ExpectNear(Place(frame.items[0].model, {0, 0, 0}), {5, 1.7f, 3}, "body after the hips moved");
    ExpectNear(Place(frame.items[1].model, {0, 0, 0}), {5, 0.2f, 3}, "head after the hips moved");
}

TEST_F(SkinnedMeshRendererTest, SetMaterialsReplacesEverySlotAndLeavesTheRecordsAlone) {
    MaterialAsset& grey = MakeMaterial("Grey", kGrey);
    // The new list has as many entries as the renderer has slots, here two, all pointing to the
    // same grey material.
    skin->SetMaterials(std::vector<Ref<MaterialAsset>>(skin->MaterialCount(), &grey));

    const RenderFrame frame = Build();
    ASSERT_EQ(frame.items.size(), 3u);
    for (const DrawItem& item : frame.items)
        EXPECT_EQ(item.material.baseColour, kGrey);
    EXPECT_EQ(skin->MaterialCount(), 2u);
    EXPECT_EQ(blue.colour, kBlue);
    EXPECT_EQ(skinTone.colour, kSkin);
    // The replacement is kept apart from the `materials` field, which still names the original
    // skin tone, and the shared assets keep their colours too.
    EXPECT_EQ(skin->materials[1].Get(), &skinTone);
}

TEST_F(SkinnedMeshRendererTest, AMaterialIndexOutsideTheListDrawsWhiteAndIsReportedOnce) {
    // Two slots exist, so valid indices are 0 and 1; 5 is past the end and -1 before the start.
    // The body keeps a valid index.
    skin->parts[1].materialIndex = 5;
    skin->parts[2].materialIndex = -1;
    LogCapture log;
    // Building twice shows that each bad index is reported once over several frames, not once per
    // frame. The log capture has to exist before the first build, which is where the report is
    // made.
    Build();
    const RenderFrame frame = Build();
    ASSERT_EQ(frame.items.size(), 3u);
    EXPECT_EQ(frame.items[1].material, Material{});
    EXPECT_EQ(frame.items[2].material, Material{});
    EXPECT_EQ(log.Count("material index 5 is outside its 2 materials"), 1);
    EXPECT_EQ(log.Count("material index -1 is outside its 2 materials"), 1);
}

TEST_F(SkinnedMeshRendererTest, ADisabledRendererOrAPartWithoutMeshDrawsNothing) {
    // A part without a mesh is skipped on its own, leaving two of three items, while disabling the
    // renderer removes the rest.
    skin->parts[0].mesh = nullptr;
    EXPECT_EQ(Build().items.size(), 2u);
    skin->SetEnabled(false);
    EXPECT_TRUE(Build().items.empty());
}

TEST_F(SkinnedMeshRendererTest, BlendWeightAndShadowSwitchApplyToEveryPart) {
    skin->SetBlendShapeWeight(30);
    skin->castShadows = false;
    const RenderFrame frame = Build();
    ASSERT_EQ(frame.items.size(), 3u);
    for (const DrawItem& item : frame.items) {
        // The weight reaches the draw item as given, 30, without being scaled to a 0..1 range.
        EXPECT_FLOAT_EQ(item.blendWeight, 30);
        EXPECT_FALSE(item.material.castsShadow);
    }
}

}  // namespace
}  // namespace scurry
