/*
 * Runs level 7 of the default pack and pushes small tagged bodies through its checkpoints to see
 * what reaching one sets off. SetUp stores the level, starts the game and presses the playfield,
 * and the finger then stays down unless a test releases it, which the perfect-run tests depend on.
 * Runners start 1.5 units before a checkpoint and are moved by position, with a few frames after
 * each move for physics to notice the overlap. The results are read from the level, the stored
 * preferences, the recorded haptics and the menu.
 */
#include "support/GameFixture.h"

#include "crowd/Player.h"
#include "flow/GameManager.h"
#include "flow/PrefAndConst.h"
#include "level/Level.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "ui/GameMenu.h"
#include "ui/MenuManager.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace scurry::test {
namespace {

using ::testing::ElementsAre;

// Level 7 of the default pack has three checkpoints. A plain "Player"-tagged body stands in for
// the crowd: checkpoints only look at the tag.
class CheckPointTest : public GameFixture {
  protected:
    static constexpr int kLevel = 7;

    void SetUp() override {
        // Has to be stored before StartGame, so that the game starts in this level.
        prefs->SetInt("Level", kLevel);
        StartGame();
        // The tests use indices 0 to 2, with 2 as the last checkpoint, so a pack with another
        // number would invalidate them.
        ASSERT_EQ(TheLevel().allCheckpoints.size(), 3u);
        Press(Playfield());
        Frames(2);
        ASSERT_TRUE(Shown("Canvas/GameMenu")) << "the first press starts the game";
    }

    Level& TheLevel() { return *GameManager::instance->currentLevel; }
    CheckPoint& Checkpoint(std::size_t index) { return *TheLevel().allCheckpoints.at(index); }
    float X(std::size_t index) { return Checkpoint(index).GetNode().Position().x; }
    bool PerfectTextShown() {
        return MenuManager::instance->gameMenu->perfectText->GetGameObject().ActiveInScene();
    }
    // Counts since the start of the test, so callers compare it with an earlier reading and not
    // with zero.
    int LightPulses() {
        return static_cast<int>(
            std::count(haptics->played.begin(), haptics->played.end(), HapticPreset::LightImpact));
    }

    /// A small body of the crowd, beside checkpoint `index` on the start side.
    GameObject& Runner(std::size_t index, std::string tag = "Player") {
        GameObject& runner = world.ActiveScene().CreateObject("Runner");
        runner.tag = std::move(tag);
        // A kinematic body stays where it is put: gravity and collisions do not move it between
        // steps.
        runner.AddComponent<RigidBody>().SetIsKinematic(true);
        runner.AddComponent<SphereCollider>().SetRadius(0.3f);
        // With a radius of 0.3, the sphere ends 1.2 units short of the checkpoint's centre.
        runner.GetNode().SetPosition({X(index) - 1.5f, 0.5f, 0});
        return runner;
    }
    /// Moves the runners by `dx` along X and lets a few physics steps see it.
    void Step(std::initializer_list<GameObject*> runners, float dx) {
        // All runners are moved before any frame runs, so they enter the checkpoint together.
        for (GameObject* runner : runners)
            runner->GetNode().SetPosition(runner->GetNode().Position() + Vec3(dx, 0, 0));
        Frames(4);
    }
    /// Into checkpoint `index` from its start side, then out on the far side.
    void Cross(GameObject& runner) {
        // The runner goes from X - 1.5 to X, then to X + 1.5, so it both enters and leaves.
        Step({&runner}, 1.5f);
        Step({&runner}, 1.5f);
    }
    void JumpTo(GameObject& runner, std::size_t index) {
        // Sets the position outright, so the runner touches nothing on the way and the finger's
        // state is unchanged.
        runner.GetNode().SetPosition({X(index) - 1.5f, 0.5f, 0});
        Frames(4);
    }
};

TEST_F(CheckPointTest, ManyCrowdCollidersEnteringTogetherReachACheckpointOnce) {
    GameObject& a = Runner(0);
    GameObject& b = Runner(0);
    GameObject& c = Runner(0);
    GameObject& stranger = Runner(0, "Untagged");
    Frames(4);
    // Starting the game may already have played pulses, so the baseline is taken just before the
    // entry.
    const int pulses = LightPulses();
    Step({&stranger}, 1.5f);
    EXPECT_FALSE(Checkpoint(0).reached) << "only the crowd's colliders reach a checkpoint";

    Step({&a, &b, &c}, 1.5f);
    EXPECT_TRUE(Checkpoint(0).reached);
    EXPECT_EQ(TheLevel().lastCheckPoint.Get(), &Checkpoint(0));
    // Three bodies entered in the same step, yet one pulse is expected and not three.
    EXPECT_EQ(LightPulses(), pulses + 1);
    EXPECT_FALSE(Checkpoint(1).reached);
    // The flag pole grows to its full size.
    Seconds(PrefAndConst::instance->PoleScaleTween.duration + 0.1f);
    EXPECT_EQ(Checkpoint(0).flagPole->LocalScale(), Vec3(1, 1, 1));
}

TEST_F(CheckPointTest, TheLastCheckpointWinsTheLevelOnceHoweverManyCollidersEnterIt) {
    GameObject& a = Runner(2);
    GameObject& b = Runner(2);
    GameObject& c = Runner(2);
    Frames(4);
    Step({&a, &b, &c}, 1.5f);
    EXPECT_TRUE(GameManager::instance->winSequence);
    // The stored level must go from 7 to 8 and no further, although three bodies entered.
    EXPECT_EQ(prefs->GetInt("Level", 0), kLevel + 1) << "GameWin runs once";
    // The last flag pole stays hidden although it is tweened.
    Seconds(PrefAndConst::instance->PoleScaleTween.duration + 0.1f);
    EXPECT_FALSE(Checkpoint(2).flagPole->GetGameObject().ActiveInScene());
}

TEST_F(CheckPointTest, HoldingFromLeavingOneCheckpointToReachingTheNextIsAPerfectRun) {
    GameObject& runner = Runner(0);
    Frames(4);
    // Crossing, and not just entering, matters: the perfect run is measured from leaving this
    // checkpoint.
    Cross(runner);
    EXPECT_FALSE(PerfectTextShown()) << "the first checkpoint of a level is never a perfect run";
    JumpTo(runner, 1);
    Step({&runner}, 1.5f);
    EXPECT_TRUE(Checkpoint(1).reached);
    EXPECT_TRUE(PerfectTextShown());
}

TEST_F(CheckPointTest, ReleasingTheFingerForASingleFrameForfeitsThePerfectRun) {
    GameObject& runner = Runner(0);
    Frames(4);
    Cross(runner);
    Release();
    // A whole frame must pass with the finger up. With the release and the new press in one frame,
    // the game might not see the gap.
    Frames(1);
    Press(Playfield());
    Frames(1);
    JumpTo(runner, 1);
    Step({&runner}, 1.5f);
    EXPECT_TRUE(Checkpoint(1).reached);
    EXPECT_FALSE(PerfectTextShown());
}

TEST_F(CheckPointTest, AHeldLastSectionBothWinsAndShowsThePerfectText) {
    // Starts at the second checkpoint and leaves the first untouched; the held section runs from
    // leaving checkpoint 1 to reaching checkpoint 2.
    GameObject& runner = Runner(1);
    Frames(4);
    Cross(runner);
    JumpTo(runner, 2);
    Step({&runner}, 1.5f);
    EXPECT_TRUE(GameManager::instance->winSequence);
    EXPECT_TRUE(PerfectTextShown());
}

TEST_F(CheckPointTest, ReachingACheckpointRenumbersTheSurvivorsInCrowdOrder) {
    Player& crowd = *GameManager::instance->currentPlayer;
    // Removes the game's own members, so the list holds exactly the three made here.
    crowd.crowd.clear();
    // The slots are deliberately out of order and have gaps.
    for (int slot : {4, 0, 7}) {
        GameObject& member =
            world.ActiveScene().CreateObject("Member", &*GameManager::instance->trash);
        Character& character = member.AddComponent<Character>();
        character.positionID = slot;
        crowd.crowd.push_back(&character);
    }
    GameObject& runner = Runner(0);
    Frames(4);
    Step({&runner}, 1.5f);
    std::vector<int> slots;
    for (const Ref<Character>& member : crowd.crowd)
        slots.push_back(member->positionID);
    // Slots follow the position in the list: 4, 0, 7 become 0, 1, 2. Ranking by the old slot would
    // give 1, 0, 2.
    EXPECT_THAT(slots, ElementsAre(0, 1, 2));
}

}  // namespace
}  // namespace scurry::test
