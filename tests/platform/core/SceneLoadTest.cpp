/*
 * Checks scene changes by index, by name and asynchronously against a build list of two scenes.
 * SetUp registers a builder for each scene: Loading holds a Loader, which asks for scene 1 from
 * its Update, and Game holds a Probe, whose journal shows when its object came and went.
 */
#include "Probe.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

namespace scurry {
namespace {

class Loader : public Behaviour {
    SCURRY_COMPONENT(Loader)
  public:
    std::shared_ptr<SceneLoad> load;
    // Asks once: later updates find load already set.
    void Update() override {
        if (!load) load = World::Current().LoadSceneAsync(1);
    }
};

class SceneLoadTest : public ::testing::Test {
  protected:
    // Declared before world and so destroyed after it, which keeps the vector alive for probes
    // that write while the world is torn down.
    std::vector<std::string> journal;
    World world;

    void SetUp() override {
        test::Probe::journal = &journal;
        world.SetBuildList({
            {"Loading", [](Scene& scene) { scene.CreateObject("loader").AddComponent<Loader>(); }},
            {"Game",
             [](Scene& scene) {
                 auto probe = std::make_unique<test::Probe>();
                 // Set before the component is added, since Awake already writes the label.
                 probe->label = "game";
                 scene.CreateObject("manager").AddComponent(std::move(probe));
             }},
        });
    }
};

TEST_F(SceneLoadTest, LoadByIndexAndByNameReplacesTheScene) {
    world.LoadScene(1);
    EXPECT_EQ(world.ActiveScene().Name(), "Game");
    EXPECT_NE(world.ActiveScene().Find("manager"), nullptr);
    world.LoadScene("Loading");
    EXPECT_EQ(world.ActiveScene().Name(), "Loading");
    EXPECT_EQ(world.ActiveScene().Find("manager"), nullptr);
    EXPECT_EQ(journal.back(), "game.OnDestroy");
}

TEST_F(SceneLoadTest, AsyncLoadReportsDoneOnceTheNewSceneIsReady) {
    world.LoadScene(0);
    // A Ref, unlike a plain pointer, can be asked afterwards whether the loader still exists.
    Ref<Loader> loader = world.ActiveScene().Find("loader")->GetComponent<Loader>();
    world.Frame(1.0 / 60);  // Start
    world.Frame(1.0 / 60);  // Update asks for the load; it happens at the end of this frame
    EXPECT_EQ(world.ActiveScene().Name(), "Game");
    EXPECT_FALSE(loader) << "the loading scene is gone";
    EXPECT_EQ(journal.front(), "game.Awake");
}

TEST_F(SceneLoadTest, UnknownSceneIsReportedAndChangesNothing) {
    LogCapture log;
    world.LoadScene(0);
    // The list has indices 0 and 1, so 7 names no scene.
    world.LoadScene(7);
    world.LoadScene("Nowhere");
    EXPECT_EQ(world.ActiveScene().Name(), "Loading");
    EXPECT_TRUE(log.Contains("build index 7"));
    EXPECT_TRUE(log.Contains("Nowhere"));
}

}  // namespace
}  // namespace scurry
