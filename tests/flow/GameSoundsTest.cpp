// What a player hears, read off the recording output a world starts with: the crowd's steps, its
// losses and pickups, checkpoints, the fever loop, the end of a level and the volume slider.
#include "../crowd/CrowdFixture.h"

#include "flow/SoundManager.h"
#include "level/CheckPoint.h"
#include "level/Level.h"
#include "platform/audio/AudioService.h"
#include "traffic/TrainWarner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace scurry::test {
namespace {

using ::testing::ElementsAre;

// Each test notes how many sounds have been recorded, acts, and then looks only at those added
// after that mark. The helpers read the same growing list, so a mark taken too early would let in
// sounds from the setup.
class GameSoundsTest : public CrowdFixture {
  protected:
    const std::vector<PlayedSound>& Heard() {
        // The cast to a reference throws std::bad_cast if the current output is not the recording
        // one, so a wrong setup fails at once and does not pass as silence.
        return dynamic_cast<RecordingAudio&>(AudioService::Current().Output()).Sounds();
    }

    /// The names heard from `from` on, leaving out the steady patter, hum and clicks.
    std::vector<std::string> Events(std::size_t from = 0) {
        std::vector<std::string> names;
        for (std::size_t i = from; i < Heard().size(); ++i) {
            const std::string& name = Heard()[i].name;
            if (name != "StepSound" && name != "EngineSound" && name != "ClickSound")
                names.push_back(name);
        }
        return names;
    }

    int Count(const std::string& name, std::size_t from = 0) {
        return static_cast<int>(
            std::count_if(Heard().begin() + static_cast<long>(from), Heard().end(),
                          [&](const PlayedSound& s) { return s.name == name; }));
    }

    /// Steps heard over two seconds of holding with `members` in the crowd.
    int StepsWhileRunning(int members) {
        // Asks only for the members that are lacking: with 1 in the crowd, a call for 20 creates
        // 19.
        Crowd().CreateFollower(members - static_cast<int>(Crowd().crowd.size()));
        PlayAway(members);
        Press(Playfield());
        // Marked after the crowd is in place and the press has begun, so pickups and steps from
        // the preparation are not counted.
        const std::size_t from = Heard().size();
        Steps(120);
        return Count("StepSound", from);
    }
};

TEST_F(GameSoundsTest, AScriptedLevelPlaysItsSoundsInOrder) {
    Press(Playfield());
    Steps(60);
    EXPECT_GT(Count("StepSound"), 3) << "the crowd patters while it runs";
    // The second of running above stays outside the mark, so the list checked at the end starts
    // with the first pickup.
    const std::size_t from = Heard().size();

    // Two followers made in one call are expected to give a single pickup sound, not one for each.
    Crowd().CreateFollower(2);
    Steps(1);
    Crowd().Percuted(Member(0));
    Steps(1);
    Game().currentLevel->allCheckpoints.front()->CheckPointReached();
    Steps(1);
    Game().GameWin();
    Steps(2);

    EXPECT_THAT(Events(from),
                ElementsAre("PickupSound", "HitSound", "CheckpointSound", "FlagSound", "WinSound"));
}

TEST_F(GameSoundsTest, ABiggerCrowdPattersFaster) {
    const int alone = StepsWhileRunning(1);
    // Ends the first hold, so that the second measurement begins with a press of its own.
    Release();
    Steps(5);
    const int many = StepsWhileRunning(20);
    EXPECT_GE(alone, 4) << "a lone member still steps";
    EXPECT_GE(many, 2 * alone);
}

TEST_F(GameSoundsTest, AStandingCrowdMakesNoSteps) {
    PlayAway(5);
    Release();
    Steps(10);
    // The mark comes ten steps after the release, which gives the crowd time to come to rest
    // before silence is demanded.
    const std::size_t from = Heard().size();
    Steps(120);
    EXPECT_EQ(Count("StepSound", from), 0);
}

TEST_F(GameSoundsTest, AMemberLostInWaterSplashesAndOneHitByAVehicleThuds) {
    PlayAway(3);
    Press(Playfield());
    // Lays the water right on member 1, so that this member sinks and the other two run on.
    MakeTrigger("Water", MemberPosition(1), {1, 4, 1});
    const std::size_t from = Heard().size();
    Steps(60);
    ASSERT_EQ(Crowd().crowd.size(), 2u) << "the member in water sank";
    EXPECT_THAT(Events(from), ElementsAre("SplashSound"));

    // A fresh mark keeps the splash out of the second list, which must hold the thud alone.
    const std::size_t later = Heard().size();
    Crowd().Percuted(Member(0));
    Steps(1);
    EXPECT_THAT(Events(later), ElementsAre("HitSound"));
}

TEST_F(GameSoundsTest, ANearMissWhooshesWithItsCloseText) {
    PlayAway(2);
    const std::size_t from = Heard().size();
    Crowd().ReportClose();
    Crowd().ReportClose();  // within the close duration: no second text, no second whoosh
    Steps(1);
    EXPECT_EQ(CloseTexts(), 1);
    EXPECT_THAT(Events(from), ElementsAre("WhooshSound"));
}

TEST_F(GameSoundsTest, TheFeverLoopsWhileItLasts) {
    PlayAway(2);
    const std::size_t from = Heard().size();
    Crowd().FeverStart();
    Steps(30);
    // Exactly one entry after 30 steps shows that the loop is started once and not again on each
    // step. It also guarantees that the search below finds an entry, so its result can be
    // dereferenced.
    ASSERT_THAT(Events(from), ElementsAre("FeverSound"));
    const auto fever = std::find_if(Heard().begin() + static_cast<long>(from), Heard().end(),
                                    [](const PlayedSound& s) { return s.name == "FeverSound"; });
    EXPECT_TRUE(fever->loop);
    Crowd().FeverEnd();
    Steps(5);
    Crowd().FeverStart();
    Steps(5);
    EXPECT_EQ(Count("FeverSound", from), 2) << "a second fever starts the loop again";
}

TEST_F(GameSoundsTest, TheStepsWobbleWithoutDrawingFromTheGamesRandomSource) {
    PlayAway(10);
    Press(Playfield());
    Steps(2);
    // Draws the first number that seed 9 gives, then seeds again to rewind. If the sound code took
    // even one number from Random, the draw after the loop would no longer match.
    Random::Seed(9);
    const float expected = Random::Value();
    Random::Seed(9);
    const std::size_t from = Heard().size();
    // Moves the crowd by hand and calls the sound manager directly. Running whole frames would let
    // the rest of the game draw random numbers and spoil the comparison.
    for (int i = 0; i < 30; ++i) {
        Crowd().GetNode().SetPosition(Crowd().GetNode().Position() + Vec3{0.1f, 0, 0});
        SoundManager::instance->LateUpdate();
    }
    // At least two steps are needed, as a single pitch could not differ from anything.
    ASSERT_GT(Count("StepSound", from), 1);
    EXPECT_EQ(Random::Value(), expected) << "the same seed gives the same game, sound or none";
    std::vector<float> pitches;
    for (std::size_t i = from; i < Heard().size(); ++i)
        pitches.push_back(Heard()[i].pitch);
    EXPECT_NE(*std::min_element(pitches.begin(), pitches.end()),
              *std::max_element(pitches.begin(), pitches.end()));
}

TEST_F(GameSoundsTest, SettingUpTheLevelIsSilentBeforePlay) {
    // The crowd is made and the level laid out at load: no pickup, thud or step for that.
    EXPECT_THAT(Events(), ElementsAre());
    EXPECT_EQ(Count("StepSound"), 0);
}

struct VolumeCase {
    float soundPower;
};

// The base fixture is already a gtest Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class GameSoundsVolumeTest : public GameSoundsTest,
                             public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(GameSoundsVolumeTest, TheSoundPowerScalesEveryVoice) {
    // Set before the mark, so sounds already recorded at the earlier volume are not judged by the
    // new one.
    Game().SetSoundPower(GetParam().soundPower);
    const std::size_t from = Heard().size();
    Press(Playfield());
    Steps(30);
    Crowd().CreateFollower(1);
    Steps(1);
    Crowd().Percuted(Member(0));
    Steps(1);
    // Without this the loop could pass with nothing to check. It also requires that sounds are
    // still recorded at a power of 0, where each volume must come out as 0.
    ASSERT_GT(Heard().size(), from + 2);
    for (std::size_t i = from; i < Heard().size(); ++i)
        EXPECT_FLOAT_EQ(Heard()[i].volume, Heard()[i].gain * GetParam().soundPower)
            << Heard()[i].name;
}

INSTANTIATE_TEST_SUITE_P(Volumes, GameSoundsVolumeTest,
                         ::testing::Values(VolumeCase{0}, VolumeCase{0.25f}, VolumeCase{1}));

// The empty SetUp holds back the base fixture's own start, so the test can store level 40 first
// and call StartGame itself.
class TrainSoundsTest : public GameSoundsTest {
    void SetUp() override {}  // the level is chosen before the game starts
};

TEST_F(TrainSoundsTest, ATrainIsHeardCountingDownAndPassing) {
    prefs->SetInt("Level", 40);
    StartGame();
    const std::vector<TrainWarner*> signs =
        Game().trash->GetGameObject().GetComponentsInChildren<TrainWarner>();
    ASSERT_FALSE(signs.empty()) << "this level crosses a railway";
    // One sign left, so that the countdowns heard are all the same one's.
    for (std::size_t i = 1; i < signs.size(); ++i)
        Destroy(signs[i]->GetGameObject());
    // Destroyed objects go at the end of a frame, so one frame has to pass before the other signs
    // are out of the scene.
    Frames(1);
    // Time of the last sound before the wait. Only later train sounds are kept, so a countdown
    // entry already recorded by then is left out.
    const double start = Heard().empty() ? 0 : Heard().back().time;
    Seconds(20);
    std::vector<std::string> train;
    for (const PlayedSound& sound : Heard())
        if (sound.name.starts_with("Train") && sound.time > start) train.push_back(sound.name);
    // Must be an ASSERT: the next check reads five entries from the start and would run past the
    // end of a shorter list.
    ASSERT_GE(train.size(), 5u) << "a train came by";
    EXPECT_THAT(std::vector<std::string>(train.begin(), train.begin() + 5),
                ElementsAre("TrainAlertSound", "TrainBeepSound", "TrainBeepSound", "TrainBeepSound",
                            "TrainHornSound"));
}

}  // namespace
}  // namespace scurry::test
