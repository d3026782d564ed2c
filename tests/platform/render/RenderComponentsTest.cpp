/*
 * Checks that render components described in a data pack end up in a rendered frame. SetUp fills
 * the component registry, then loads the pack from the fixture directory with it and the engine's
 * record types. One test loads the pack's first scene and the other copies a template into the
 * fixture's scene; both then build a frame and compare its contents with the values expected from
 * the data.
 */
#include "SceneRenderFixture.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/data/DataPack.h"
#include "platform/data/RecordRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/SceneLighting.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/UiComponents.h"

namespace scurry {
namespace {

const std::filesystem::path kPack = SCURRY_RENDER_FIXTURES;

class RenderComponentsTest : public SceneRenderFixture {
  protected:
    void SetUp() override {
        // The component types go in before Load, which is handed this registry.
        RegisterUiComponents(components);
        RegisterRenderComponents(components);
        DataPack::LoadResult result = DataPack::Load(kPack, {components, records});
        // Adds a failure for each fault without stopping, so one run lists them together. The
        // assertion after the loop does stop, as the tests dereference the pack.
        for (const Fault& fault : result.faults)
            ADD_FAILURE() << fault.ToString();
        ASSERT_TRUE(result.pack);
        pack = std::move(result.pack);
    }

    ComponentRegistry components;
    RecordRegistry records = RecordRegistry::WithEngineRecords();
    std::unique_ptr<DataPack> pack;
};

TEST_F(RenderComponentsTest, EveryRenderComponentCanBeNamedInData) {
    for (const char* name : {"Camera", "MeshRenderer", "SkinnedMeshRenderer", "SceneLighting"})
        EXPECT_NE(components.Find(name), nullptr) << name;
}

TEST_F(RenderComponentsTest, ASceneFromDataDrawsItsCameraLightMeshesAndUi) {
    world.SetBuildList(pack->BuildList());
    world.LoadScene(0);
    // Fetched after loading, because the fixture's own scene reference was bound when the fixture
    // was constructed.
    Scene& street = world.ActiveScene();

    const RenderFrame frame = sceneRenderer.BuildFrame(street, loader, 1080, 1920);
    EXPECT_FLOAT_EQ(frame.camera.fovDegrees, 45);
    EXPECT_FLOAT_EQ(frame.camera.farClip, 200);
    ExpectNear(frame.camera.position, {0, 8, -12});
    EXPECT_EQ(frame.clearColour, (Rgba{0.2f, 0.3f, 0.4f, 1}));
    EXPECT_FLOAT_EQ(frame.sun.intensity, 0.8f);
    // Below -0.7 means the sun points down at roughly 45 degrees or steeper.
    EXPECT_LT(frame.sun.direction.y, -0.7f);
    EXPECT_FLOAT_EQ(frame.fog.end, 60);

    ASSERT_EQ(frame.items.size(), 1u);
    EXPECT_EQ(loader.loads.at(0), MeshDesc::Box({10, 0.2f, 40}));
    EXPECT_NEAR(frame.items[0].material.baseColour.r, 0x55 / 255.0f, 1e-3f);
    EXPECT_FLOAT_EQ(frame.items[0].blendWeight, 100);  // 250 in the file, clamped

    ASSERT_EQ(frame.ui.size(), 1u);
    const UiImage& bar = std::get<UiImage>(frame.ui[0]);
    EXPECT_EQ(bar.sprite, "panel_rounded");
    EXPECT_FLOAT_EQ(bar.fillAmount, 0.5f);
    // Centred across the 1080 pixel width: (1080 - 400) / 2 = 340.
    EXPECT_NEAR(bar.rect.x, 340, 1e-2f);
    EXPECT_NEAR(bar.rect.width, 400, 1e-2f);
}

TEST_F(RenderComponentsTest, TemplateCopiesRideTheirOwnBones) {
    const Template& walker = *pack->FindTemplate("Walker");
    GameObject& first = scene.Instantiate(walker);
    GameObject& second = scene.Instantiate(walker);
    second.GetNode().SetLocalPosition({10, 0, 0});
    // Moves the bone of the second copy alone. Its body sits 0.5 above Hips and its head 0.8,
    // hence 2.5 and 2.8 below, while the first copy stays at 1.5 and 1.8.
    second.GetNode().Find("Hips")->SetLocalPosition({0, 2, 0});

    const RenderFrame frame = Build();
    ASSERT_EQ(frame.items.size(), 4u);
    ExpectNear(Place(frame.items[0].model, {0, 0, 0}), {0, 1.5f, 0}, "first body");
    ExpectNear(Place(frame.items[1].model, {0, 0, 0}), {0, 1.8f, 0}, "first head");
    ExpectNear(Place(frame.items[2].model, {0, 0, 0}), {10, 2.5f, 0}, "second body");
    ExpectNear(Place(frame.items[3].model, {0, 0, 0}), {10, 2.8f, 0}, "second head");
    // Subtracting the placed origin cancels the translation and leaves the scale along y.
    ExpectNear(Place(frame.items[1].model, {0, 1, 0}) - Place(frame.items[1].model, {0, 0, 0}),
               {0, 2, 0}, "head's offset scale");
    EXPECT_EQ(frame.items[0].material.baseColour, (Rgba{0, 0, 1, 1}));
    EXPECT_EQ(frame.items[1].material.baseColour, (Rgba{1, 0.8f, 0.6f, 1}));
    EXPECT_FALSE(frame.items[0].material.castsShadow);

    auto* firstSkin = first.GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(firstSkin, nullptr);
    // The copied part must point at the Hips of its own copy.
    EXPECT_EQ(firstSkin->parts[0].bone.Get(), first.GetNode().Find("Hips"));
}

}  // namespace
}  // namespace scurry
