/*
 * Loads one fixture pack afresh for each test through the registries of TestTypes, then checks
 * what the DataPack hands out: templates, records, layers, texts and a build list. Tests about
 * scenes give that build list to the world first, then load by name or index and, where
 * first-frame hooks matter, step a frame. Journal components report their hooks through a static
 * pointer to the fixture's vector, which is what makes hook order visible.
 */
#include "DataTestTypes.h"

#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/data/DataPack.h"
#include "platform/data/MaterialAsset.h"
#include "platform/data/MeshAsset.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace scurry {
namespace {

using test::Gadget;
using test::Journal;
using test::Lane;
using test::Loop;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The macro has to expand to a string literal, since it is joined to the one after it at compile
// time.
const std::filesystem::path kGoodPack = SCURRY_DATA_FIXTURES "/good";

class DataPackTest : public ::testing::Test {
  protected:
    // Declared first and so destroyed last: the registries are still there while the pack and the
    // world go.
    test::TestTypes types;
    std::vector<std::string> journal;  // outlives the world, whose teardown may still write
    World world;
    std::unique_ptr<DataPack> pack;

    void SetUp() override {
        // Journal drops its entries while this pointer is null, so it is set before a test can
        // load a scene.
        Journal::entries = &journal;
        DataPack::LoadResult result = DataPack::Load(kGoodPack, types.Types());
        // Each fault becomes a failure of its own, so a broken fixture lists them all before the
        // fatal check below stops the test.
        for (const Fault& fault : result.faults)
            ADD_FAILURE() << fault.ToString();
        // A fatal failure in SetUp keeps the test body from running, which is why the tests use
        // the pack without a null check.
        ASSERT_TRUE(result.pack);
        pack = std::move(result.pack);
    }
    // Runs before the members are destroyed, so the static pointer is cleared while the vector it
    // points at still exists.
    void TearDown() override { Journal::entries = nullptr; }

    // Dereferences the lookup unchecked: the fixture must hold a template named Car, and the pack
    // must not have been reset.
    const Template& Car() const { return *pack->FindTemplate("Car"); }
};

TEST_F(DataPackTest, TemplateCopiesHaveEqualFieldsAndPointIntoThemselves) {
    Scene& scene = world.ActiveScene();
    GameObject& first = scene.Instantiate(Car());
    GameObject& second = scene.Instantiate(Car());

    for (GameObject* car : {&first, &second}) {
        SCOPED_TRACE(car == &first ? "first copy" : "second copy");
        auto* gadget = car->GetComponent<Gadget>();
        ASSERT_NE(gadget, nullptr);
        GameObject& body = car->GetNode().Find("Body")->GetGameObject();
        GameObject& wheel = car->GetNode().Find("Body/Wheel")->GetGameObject();
        // Target, partner and anchorNode point inside the template, so each copy must have them
        // redirected to its own objects rather than to the template's or the other copy's.
        EXPECT_EQ(gadget->target.Get(), &wheel);
        EXPECT_EQ(gadget->partner.Get(), body.GetComponent<Gadget>());
        EXPECT_EQ(gadget->anchorNode.Get(), &body.GetNode());
        EXPECT_EQ(body.GetComponent<Gadget>()->target.Get(), &body);
        // References outside the template stay where they were.
        EXPECT_EQ(gadget->prefab.Get(), &Car());
        EXPECT_EQ(gadget->lane.Get(), pack->FindRecord("Road"));
        EXPECT_FALSE(wheel.ActiveSelf());
    }
    auto* a = first.GetComponent<Gadget>();
    auto* b = second.GetComponent<Gadget>();
    EXPECT_NE(a->target.Get(), b->target.Get());
    EXPECT_EQ(a->count, b->count);
    EXPECT_EQ(a->speed, b->speed);
    EXPECT_EQ(a->label, b->label);
    EXPECT_EQ(a->tint, b->tint);
    EXPECT_EQ(a->turn, b->turn);
    EXPECT_EQ(a->numbers, b->numbers);
    // Fatal, because the next line indexes the second element.
    ASSERT_EQ(b->tweens.size(), 2u);
    EXPECT_EQ(b->tweens[1].loop, Loop::Incremental);
}

TEST_F(DataPackTest, FieldsReadEveryNotation) {
    // Reads the template's own root without instantiating it, so the values are those the loader
    // stored.
    const GameObject& root = Car().Root();
    EXPECT_EQ(root.tag, "Death");
    EXPECT_EQ(root.layer, 2);
    const auto* gadget = root.GetComponent<Gadget>();
    ASSERT_NE(gadget, nullptr);
    EXPECT_TRUE(gadget->flag);
    EXPECT_EQ(gadget->count, 3);
    EXPECT_FLOAT_EQ(gadget->speed, 2.5f);
    EXPECT_EQ(gadget->anchor, Vec2(0.25f, 0.75f));
    EXPECT_EQ(gadget->offset, Vec3(1, 2, 3));
    // Rotations are compared by the angle between them, as the conversion from Euler angles rounds
    // and exact equality would be brittle.
    EXPECT_LT(Angle(gadget->turn, EulerToQuat({0, 90, 0})), 0.01f);
    EXPECT_EQ(gadget->tint, (Rgba{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(gadget->loop, Loop::Yoyo);
    EXPECT_FLOAT_EQ(gadget->tween.duration, 0.5f);
    EXPECT_EQ(gadget->tween.loop, Loop::Incremental);  // by number
    EXPECT_THAT(gadget->numbers, ElementsAre(1, 2, 3));

    const GameObject& body = root.GetNode().Find("Body")->GetGameObject();
    EXPECT_EQ(body.GetNode().LocalPosition(), Vec3(0, 1, 0));
    EXPECT_LT(Angle(body.GetNode().LocalRotation(), EulerToQuat({0, 0, 90})), 0.01f);
    EXPECT_EQ(body.GetNode().LocalScale(), Vec3(2, 2, 2));
    // Green is exactly one half, which no byte over 255 gives: 127 yields about 0.498 and 128, as
    // in the root's alpha, about 0.502.
    EXPECT_EQ(body.GetComponent<Gadget>()->tint, (Rgba{0, 0.5f, 1, 1}));
}

TEST_F(DataPackTest, RecordSharedByTwoObjectsIsOneObject) {
    world.SetBuildList(pack->BuildList());
    world.LoadScene("Game");
    Scene& scene = world.ActiveScene();
    auto* menu = scene.Find("Canvas/Menu")->GetComponent<Gadget>();
    auto* spawner = scene.Find("Spawner")->GetComponent<Gadget>();
    // Without this, two unresolved references would both be null and pass the identity check
    // below.
    ASSERT_TRUE(menu->lane);
    EXPECT_EQ(menu->lane.Get(), spawner->lane.Get());
    EXPECT_EQ(menu->lane.Get(), pack->FindRecord<Lane>("Road"));
    EXPECT_EQ(menu->lanes[0].Get(), menu->lane.Get());
    EXPECT_EQ(spawner->prefab.Get(), &Car());
    EXPECT_EQ(pack->FindRecord<Lane>("Road")->vehicles[0].Get(), &Car());
}

TEST_F(DataPackTest, BuildListScenesLoadInAWorldAndRunTheirHooks) {
    world.SetBuildList(pack->BuildList());
    ASSERT_EQ(world.BuildList().size(), 2u);
    EXPECT_EQ(world.BuildList()[0].name, "Loading");

    world.LoadScene(0);
    // Creation hooks run during the load, but Start waits for the first frame, so one step is
    // needed before both entries are there.
    world.Frame(1.0 / 60);
    EXPECT_THAT(journal, ElementsAre("Splash.Awake", "Splash.Start"));

    // Drops the first scene's entries, so the lists below hold the second scene's hooks alone.
    journal.clear();
    world.LoadScene(1);
    // Every creation hook of the scene, in file order, before any first-frame hook.
    EXPECT_THAT(journal, ElementsAre("Manager.Awake", "Menu.Awake"));
    world.Frame(1.0 / 60);
    EXPECT_THAT(journal, ElementsAre("Manager.Awake", "Menu.Awake", "Manager.Start", "Menu.Start"));

    Scene& scene = world.ActiveScene();
    auto* manager = scene.Find("Manager")->GetComponent<Journal>();
    EXPECT_TRUE(manager->seenOnAwake);  // a forward reference, already set when it woke
    EXPECT_EQ(manager->seen.Get(), scene.Find("Canvas/Menu")->GetComponent<Gadget>());
    // Manager refers to Menu and Menu refers back, so whichever is built first, one of the two
    // references points forward.
    EXPECT_EQ(scene.Find("Canvas/Menu")->GetComponent<Gadget>()->target.Get(),
              scene.Find("Manager"));
    EXPECT_EQ(scene.Find("Canvas")->layer, 1);
    EXPECT_FALSE(scene.Find("Canvas/Hidden")->ActiveInScene());
}

TEST_F(DataPackTest, ReloadingASceneBuildsItAnew) {
    world.SetBuildList(pack->BuildList());
    world.LoadScene("Game");
    world.LoadScene("Game");
    Scene& scene = world.ActiveScene();
    // A second load that added to the first instead of replacing it would leave six roots.
    EXPECT_EQ(scene.Roots().size(), 3u);
    EXPECT_EQ(scene.Find("Manager")->GetComponent<Journal>()->seen.Get(),
              scene.Find("Canvas/Menu")->GetComponent<Gadget>());
    // One entry per load, with no frame stepped: the second load created a new Manager instead of
    // reusing the old one.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Manager.Awake"), 2);
}

TEST_F(DataPackTest, BuildListOutlivesThePack) {
    world.SetBuildList(pack->BuildList());
    // From here on, whatever the scene needs, including the Road record read below, has to be kept
    // alive without the pack.
    pack.reset();
    world.LoadScene("Game");
    auto* spawner = world.ActiveScene().Find("Spawner")->GetComponent<Gadget>();
    ASSERT_TRUE(spawner->lane);
    EXPECT_EQ(spawner->lane->width, 4);
}

TEST_F(DataPackTest, LayersTextsAndEngineRecordsLoad) {
    const LayerTable& layers = pack->Layers();
    ASSERT_EQ(layers.Count(), 3);
    EXPECT_EQ(layers.Name(2), "Vehicle");
    // Collision is set per pair: layer 1 ignores itself yet still meets layer 2.
    EXPECT_FALSE(layers.Collide(1, 1));
    EXPECT_TRUE(layers.Collide(1, 2));
    EXPECT_TRUE(layers.Collide(0, 0));

    ASSERT_NE(pack->FindText("Actions"), nullptr);
    EXPECT_THAT(pack->FindText("Actions")->Text(), HasSubstr("\"TapButton\""));

    // TestTypes registers just Lane and Note by hand; the material and mesh types come with
    // WithEngineRecords.
    const auto* grey = pack->FindRecord<MaterialAsset>("Grey");
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(grey->colour, (Rgba{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_TRUE(grey->transparent);
    const auto* bus = pack->FindRecord<MeshAsset>("Bus");
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(bus->shape, MeshAsset::Shape::Procedural);
    EXPECT_EQ(bus->procedural, "bus");
    EXPECT_EQ(bus->size, Vec3(2, 3, 8));
}

}  // namespace
}  // namespace scurry
