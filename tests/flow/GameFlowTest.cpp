/*
 * Plays the whole game through its fixture, from launch to start, win, loss and reset, and checks
 * what the player sees, what is stored and what is reported. Each test sets any stored preferences
 * first, starts the game, then drives it with presses or direct calls on the running GameManager
 * and lets frames or seconds pass. Menus are checked by their path in the scene, and reports
 * through the recorded analytics events.
 */
#include "support/GameFixture.h"

#include "camera/CameraController.h"
#include "crowd/Player.h"
#include "flow/GameManager.h"
#include "level/CheckPoint.h"
#include "level/Level.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <limits>

namespace scurry {
namespace {

using Kind = AnalyticsEvent::Kind;

class GameFlowTest : public test::GameFixture {
  protected:
    GameManager& Game() { return *GameManager::instance; }
    std::string LevelLabel() {
        return Find("Canvas/MainMenu/Level/Label").GetComponent<Text>()->text;
    }
    // Counts the start reports, so a game started twice by one press would show up as 2 even
    // though the menus look the same.
    int Starts() {
        return static_cast<int>(
            std::count_if(analytics->events.begin(), analytics->events.end(),
                          [](const AnalyticsEvent& e) { return e.kind == Kind::LevelStarted; }));
    }
};

TEST_F(GameFlowTest, FirstLaunchShowsLevelOneWithAnEmptyBank) {
    StartGame();
    EXPECT_EQ(LevelLabel(), "Level 1");
    EXPECT_EQ(Find("Canvas/Bank/Amount").GetComponent<Text>()->text, "0");
    EXPECT_TRUE(Shown("Canvas/MainMenu"));
    EXPECT_FALSE(Shown("Canvas/GameMenu"));
    EXPECT_FLOAT_EQ(Game().GetSoundPower(), 1.0f);
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    ASSERT_TRUE(Game().currentPlayer);
    EXPECT_TRUE(Game().currentPlayer->GetNode().IsChildOf(*Game().trash));
}

TEST_F(GameFlowTest, ThePacksCollisionLayersReachThePhysics) {
    StartGame();
    const CollisionLayers& layers = world.Service<PhysicsWorld>().Layers();
    const int crowd = layers.LayerIndex("Crowd");
    const int vehicle = layers.LayerIndex("Vehicle");
    // A failed ASSERT leaves the test here, so a missing layer's index is not passed on to
    // LayersCollide.
    ASSERT_GE(crowd, 0);
    ASSERT_GE(vehicle, 0);
    EXPECT_FALSE(layers.LayersCollide(crowd, crowd)) << "crowd members do not push each other";
    EXPECT_TRUE(layers.LayersCollide(crowd, vehicle));
}

TEST_F(GameFlowTest, StoredLevelAndBankAreShown) {
    // Preferences have to be written before StartGame, since the level and bank shown at launch
    // are read from them.
    prefs->SetInt("Level", 12);
    prefs->SetInt("Bank", 1250);
    StartGame();
    EXPECT_EQ(LevelLabel(), "Level 12");
    EXPECT_EQ(Find("Canvas/Bank/Amount").GetComponent<Text>()->text, "1,2K");
    EXPECT_EQ(Game().progressionID, 6) << "the row that starts at level 12";
}

TEST_F(GameFlowTest, ANewBankIsShownAndStoredAtOnce) {
    StartGame();
    Game().SetBank(2500000);
    EXPECT_EQ(Find("Canvas/Bank/Amount").GetComponent<Text>()->text, "2,5M");
    // No frame runs between SetBank and these checks, so both the label and the store must be
    // updated within the call itself.
    EXPECT_EQ(prefs->GetInt("Bank", 0), 2500000);
}

TEST_F(GameFlowTest, APressOnThePlayfieldStartsTheGameOnce) {
    StartGame();
    Press(Playfield());
    Frames(1);
    EXPECT_TRUE(Shown("Canvas/GameMenu"));
    EXPECT_FALSE(Shown("Canvas/MainMenu"));
    // The press is held for 30 more frames and then released; the single event checked below shows
    // that neither the holding nor the release starts the level again.
    Frames(30);
    Release();
    Frames(1);
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0], (AnalyticsEvent{Kind::LevelStarted, false, 0, "1"}));
}

TEST_F(GameFlowTest, APressHeldOverAWidgetDoesNotStartUntilItReachesThePlayfield) {
    StartGame();
    Press(CentreOf("Canvas/Reload"));
    Frames(10);
    EXPECT_TRUE(Shown("Canvas/MainMenu"));
    EXPECT_EQ(Starts(), 0);
    // The finger is still down: moving it off the button is enough to start, without a new press.
    Move(Playfield());
    Frames(2);
    EXPECT_FALSE(Shown("Canvas/MainMenu"));
    EXPECT_EQ(Starts(), 1);
}

TEST_F(GameFlowTest, ThePlayButtonStartsTheGame) {
    StartGame();
    Click(CentreOf("Canvas/MainMenu/Play"));
    EXPECT_TRUE(Shown("Canvas/GameMenu"));
    EXPECT_EQ(Starts(), 1);
}

TEST_F(GameFlowTest, WinningStoresTheNextLevelAtOnceAndReportsItWithTheWinScreen) {
    prefs->SetInt("Level", 7);
    StartGame();
    Click(Playfield());
    // The members on the playfield when the level is won: what the player sees board the bus.
    const std::size_t survivors = Game().currentPlayer->crowd.size();
    ASSERT_GT(survivors, 0u);
    // Won as the crowd wins, at the last checkpoint: the members hopping to the bus must not
    // find it open.
    Game().currentLevel->allCheckpoints.back()->CheckPointReached();
    EXPECT_EQ(prefs->GetInt("Level", 0), 8) << "stored before anything else happens";
    EXPECT_TRUE(Game().winSequence);
    // The win screen comes in two stages: after 0.55 s the game menu is gone but nothing has
    // replaced it, and at 1.05 s the win menu is up.
    Seconds(0.55f);
    EXPECT_FALSE(Shown("Canvas/GameMenu"));
    EXPECT_FALSE(Shown("Canvas/WinMenu"));
    Seconds(0.5f);
    EXPECT_TRUE(Shown("Canvas/WinMenu"));
    const AnalyticsEvent& finished = analytics->events.back();
    EXPECT_EQ(finished.kind, Kind::LevelFinished);
    EXPECT_TRUE(finished.success);
    // The report goes out after the level has been raised, so winning level 7 is reported as 8. A
    // loss leaves the level alone and reports the level played.
    EXPECT_EQ(finished.level, "8");
    EXPECT_FLOAT_EQ(finished.score, static_cast<float>(survivors));

    Click(CentreOf("Canvas/WinMenu/Panel/Continue"));
    EXPECT_FALSE(Shown("Canvas/WinMenu"));
    EXPECT_TRUE(Shown("Canvas/MainMenu"));
    EXPECT_EQ(LevelLabel(), "Level 8");
    EXPECT_FALSE(Game().winSequence);
}

// Adding one to the largest int would overflow, which is undefined behaviour, so a win at that
// level has to leave both the stored and the current level as they are.
TEST_F(GameFlowTest, WinningTheLastLevelANumberCanNameKeepsIt) {
    prefs->SetInt("Level", std::numeric_limits<int>::max());
    StartGame();
    Click(Playfield());
    Game().currentLevel->allCheckpoints.back()->CheckPointReached();
    EXPECT_EQ(prefs->GetInt("Level", 0), std::numeric_limits<int>::max());
    EXPECT_EQ(Game().GetLevel(), std::numeric_limits<int>::max());
}

TEST_F(GameFlowTest, LosingReportsTheSameLevelWithTheShareOfTheCrossingReached) {
    prefs->SetInt("Level", 7);
    StartGame();
    Click(Playfield());
    // Puts the player 6 units along the crossing, so the score expected below is 6 divided by the
    // width of the current road.
    Game().currentPlayer->GetNode().SetPosition({6, 0, 0});
    // Slows time beforehand, so that the later check for a scale of 1 proves the losing sequence
    // restored it and did not just find it untouched.
    Time::SetTimeScale(0.25f);
    Game().GameLose();
    EXPECT_TRUE(Game().loseSequence);
    // The wait follows the lost camera view's own duration, with 0.05 s to spare, so changing that
    // duration in the data does not break the test.
    Seconds(Game().cameraController->camDataLost.tween.duration + 0.05f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f) << "time runs normally again after the lost view";
    EXPECT_FALSE(Shown("Canvas/GameMenu"));
    Seconds(0.5f);
    EXPECT_TRUE(Shown("Canvas/LoseMenu"));
    const AnalyticsEvent& finished = analytics->events.back();
    EXPECT_FALSE(finished.success);
    EXPECT_EQ(finished.level, "7");
    EXPECT_FLOAT_EQ(finished.score, 6.0f / Game().currentLevel->currentRoadWidth);
    EXPECT_EQ(prefs->GetInt("Level", 0), 7);

    Click(CentreOf("Canvas/LoseMenu/Panel/Continue"));
    EXPECT_EQ(LevelLabel(), "Level 7");
    EXPECT_TRUE(Shown("Canvas/MainMenu"));
}

TEST_F(GameFlowTest, ResetReplacesTheLevelAndEmptiesTheFeverBar) {
    StartGame();
    // A Ref tests false once its object is destroyed. The old player is still there right after
    // the reset, so the pointers can be compared first and the destruction checked one frame
    // later.
    Ref<Player> first = Game().currentPlayer;
    Click(Playfield());
    Game().ResetForNewGame();
    EXPECT_NE(Game().currentPlayer.Get(), first.Get());
    Frames(1);
    EXPECT_FALSE(first) << "the old level is destroyed at the end of the frame";
    EXPECT_FALSE(Shown("Canvas/GameMenu/FeverBarParent"));
    EXPECT_EQ(Time::FixedDeltaTime(), 0.02f);
}

TEST_F(GameFlowTest, TheHandFollowsTheHeldFingerOnTheGroundAndHidesOnRelease) {
    StartGame();
    GameObject& hand = Find("Hand");
    EXPECT_FALSE(hand.ActiveInScene());
    Press(Playfield());
    Frames(2);
    EXPECT_TRUE(hand.ActiveInScene());
    EXPECT_NEAR(hand.GetNode().Position().y, 0.0f, 1e-3f);
    Vec3 before = hand.GetNode().Position();
    // Moving 150 up the screen has to turn into a larger x on the ground, the direction in which
    // the crowd crosses.
    Move(Playfield() + Vec2(0, 150));
    Frames(2);
    EXPECT_GT(hand.GetNode().Position().x, before.x)
        << "a finger higher on the screen points further ahead";
    Release();
    Frames(1);
    EXPECT_FALSE(hand.ActiveInScene());
}

}  // namespace
}  // namespace scurry
