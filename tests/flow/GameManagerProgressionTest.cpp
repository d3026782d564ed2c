/*
 * Checks how the GameManager picks a progression row for a level, and how its settings are loaded
 * from and written to the preference store. It runs on a bare world with one component, without
 * the game's scene or data; the helpers fill the row list and set the level by hand before asking
 * for the choice.
 */
#include "flow/GameManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/store/Stores.h"

#include <gtest/gtest.h>

namespace scurry {
namespace {

class GameManagerProgressionTest : public ::testing::Test {
  protected:
    World world;
    // Owns the rows, while the manager holds plain pointers to them. Each row is allocated
    // separately, so its address stays valid when this vector grows.
    std::vector<std::unique_ptr<ProgressionData>> rows;
    GameManager& game = world.ActiveScene().CreateObject("game").AddComponent<GameManager>();

    void Rows(std::initializer_list<int> levels) {
        for (int level : levels) {
            rows.push_back(std::make_unique<ProgressionData>());
            rows.back()->level = level;
            game.allProgression.push_back(rows.back().get());
        }
    }

    int RowFor(int level) {
        game.level = level;
        game.SetProgression();
        return game.progressionID;
    }
};

TEST_F(GameManagerProgressionTest, EachRowCoversTheLevelsUpToTheNextOne) {
    Rows({1, 5, 10});
    EXPECT_EQ(RowFor(1), 0);
    EXPECT_EQ(RowFor(4), 0);
    EXPECT_EQ(RowFor(5), 1);
    EXPECT_EQ(RowFor(9), 1);
    EXPECT_EQ(RowFor(10), 2);
    // The last row has no upper end: with rows at 1, 5 and 10, level 250 still uses index 2.
    EXPECT_EQ(RowFor(250), 2);
}

// When no row starts at or below the level, progressionID is left as it was. The test tries two
// earlier values, because starting from 0 alone could not tell this from a reset to 0.
TEST_F(GameManagerProgressionTest, LevelBelowTheFirstRowKeepsThePreviousRow) {
    Rows({3, 6});
    game.progressionID = 1;
    EXPECT_EQ(RowFor(1), 1);
    game.progressionID = 0;
    EXPECT_EQ(RowFor(2), 0);
}

TEST_F(GameManagerProgressionTest, FirstLaunchLoadsTheDefaults) {
    EXPECT_EQ(game.GetLevel(), 1);
    EXPECT_EQ(game.GetBank(), 0);
    EXPECT_FLOAT_EQ(game.GetSoundPower(), 1.0f);
    EXPECT_EQ(Application::TargetFrameRate(), 60);
}

TEST_F(GameManagerProgressionTest, PropertiesWriteThroughToThePreferenceStore) {
    game.SetLevel(8);
    game.SetSoundPower(0.25f);
    PreferenceStore& prefs = Stores::Current().Preferences();
    EXPECT_EQ(prefs.GetInt("Level", 0), 8);
    EXPECT_FLOAT_EQ(prefs.GetFloat("SoundPower", 0), 0.25f);
}

}  // namespace
}  // namespace scurry
