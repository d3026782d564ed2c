/*
 * Checks that the loading scene hands over to the game scene after its wait and that its label
 * fades meanwhile. A two-scene build list is set up by hand, with the loader in scene 0 pointing
 * at scene 1, and the world is then stepped in frames of a sixtieth of a second.
 */
#include "flow/LoadingScreenManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace scurry {
namespace {

class LoadingScreenTest : public ::testing::Test {
  protected:
    World world;
    int gameScenesBuilt = 0;

    void BuildList(float waitTime) {
        world.SetBuildList({
            {"Loading",
             [waitTime](Scene& scene) {
                 GameObject& label = scene.CreateObject("Label");
                 Text& text = label.AddComponent<Text>();
                 LoadingScreenManager& loader =
                     scene.CreateObject("Loader").AddComponent<LoadingScreenManager>();
                 loader.sceneIndex = 1;
                 loader.waitTime = waitTime;
                 loader.loadingText = &text;
             }},
            {"Game", [this](Scene&) { ++gameScenesBuilt; }},
        });
        world.LoadScene(0);
    }

    int FramesUntilTheGame(int limit = 600) {
        for (int frame = 1; frame <= limit; ++frame) {
            world.Frame(1.0 / 60);
            // Looked at after the frame has run, so the number returned is that of the frame in
            // which the scene changed; -1 means it did not change within the limit.
            if (world.ActiveScene().Name() == "Game") return frame;
        }
        return -1;
    }
};

TEST_F(LoadingScreenTest, WithNoWaitTheLoadStartsOnTheFirstFrame) {
    BuildList(0);
    EXPECT_EQ(FramesUntilTheGame(), 1);
    EXPECT_EQ(gameScenesBuilt, 1);
}

TEST_F(LoadingScreenTest, TheGameSceneReplacesTheLoadingSceneAfterTheWait) {
    BuildList(0.5f);
    // Half a second at 60 frames a second is 30 frames.
    EXPECT_EQ(FramesUntilTheGame(), 30);
}

TEST_F(LoadingScreenTest, TheLabelFadesOutAndInWhileItWaits) {
    // The wait must outlast the 120 frames, or 2 s, stepped below, because the label belongs to
    // the loading scene and goes with it.
    BuildList(5);
    Text& text = *world.ActiveScene().Find("Label")->GetComponent<Text>();
    for (int i = 0; i < 60; ++i)
        world.Frame(1.0 / 60);
    EXPECT_LT(text.Alpha(), 0.05f) << "faded out after a second";
    for (int i = 0; i < 60; ++i)
        world.Frame(1.0 / 60);
    EXPECT_GT(text.Alpha(), 0.95f) << "back after two";
}

}  // namespace
}  // namespace scurry
