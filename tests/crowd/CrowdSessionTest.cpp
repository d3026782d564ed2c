// Whole sessions through the command line: the autoplayer winning level 1, a session started at
// a chosen level, and the balance table.
#include "flow/ScurryGame.h"
#include "platform/app/App.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace scurry {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Each test gets its own temporary folder, so a session starts with no save and no analytics left
// by another test. The folder also receives analytics.jsonl, which the tests find beside the
// preference file.
class CrowdSessionTest : public ::testing::Test {
  protected:
    TempDir dir;
    fs::path prefs = dir.path / "prefs.sqlite";

    // Runs the whole program in this process on a new ScurryGame, so two calls share only what
    // lies on disk or in the environment. The text is handed over whatever the status, and error
    // output is dropped.
    int Run(std::vector<std::string> args, std::string* output = nullptr) {
        args.insert(args.end(), {"--data", SCURRY_DATA_DIR});
        ScurryGame game;
        std::ostringstream out, err;
        const int status = RunApp(args, game, out, err);
        if (output) *output = out.str();
        return status;
    }

    std::vector<std::string> Lines(const fs::path& file) {
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    // Opens the preference file afresh once the session is over, so it sees what was really
    // written. The fallback of 0 lies below the levels the tests expect, so a missing entry fails
    // them.
    int StoredLevel() {
        SqlitePreferenceStore store(prefs);
        return store.GetInt("Level", 0);
    }
};

TEST_F(CrowdSessionTest, TheAutoplayerWinsLevelOneFromAFreshSave) {
    // 12 s: the first level and the win screen, not yet the continue.
    ASSERT_EQ(Run({"--headless", "--autoplay", "--seed", "1", "--frames", "720", "--prefs",
                   prefs.string()}),
              0);
    const std::vector<std::string> events = Lines(dir.path / "analytics.jsonl");
    // An assertion rather than an expectation, because the next lines index the first two events.
    ASSERT_GE(events.size(), 2u);
    EXPECT_THAT(events[0], HasSubstr(R"("event":"level_started","level":"1")"));
    // The finish event carries the level already advanced to, 2, and not the level just won.
    EXPECT_THAT(events[1], HasSubstr(R"("event":"level_finished","level":"2")"));
    EXPECT_THAT(events[1], HasSubstr(R"("success":true)"));
    // The first digit must be 1 to 9, so a win with a score of 0.0 does not match.
    EXPECT_THAT(events[1], ::testing::ContainsRegex(R"("score":[1-9][0-9]*\.0)"))
        << "the survivors on the bus";
    EXPECT_GE(StoredLevel(), 2);
}

TEST_F(CrowdSessionTest, ASessionAtAChosenLevelStartsThereAndKeepsItsProgressInMemory) {
    ASSERT_EQ(Run({"--headless", "--autoplay", "--seed", "1", "--frames", "60", "--level", "7",
                   "--prefs", prefs.string()}),
              0);
    EXPECT_THAT(Lines(dir.path / "analytics.jsonl").at(0), HasSubstr(R"("level":"7")"));
    EXPECT_EQ(StoredLevel(), 7) << "--prefs names a file: the session keeps its progress there";
}

TEST_F(CrowdSessionTest, BalancePrintsOneLinePerDifficultyRowPlayed) {
    // Where the player's save would be: the balance run must leave it alone.
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, which may invalidate the pointer from getenv. Afterwards the pointer
    // only tells an unset variable from an empty one.
    const std::string before = saved ? saved : "";
    setenv("XDG_DATA_HOME", dir.path.c_str(), 1);
    std::string table;
    const int status = Run({"--balance", "3", "--seed", "2"}, &table);
    // Restored before the status is asserted: a failing ASSERT leaves the test at once, and later
    // tests would inherit a path to a deleted folder.
    if (saved)
        setenv("XDG_DATA_HOME", before.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    ASSERT_EQ(status, 0);
    EXPECT_TRUE(fs::is_empty(dir.path)) << "nothing written where the save lives";
    std::istringstream lines(table);
    std::string line;
    std::getline(lines, line);
    EXPECT_THAT(line, HasSubstr("3 levels, seed 2"));
    std::getline(lines, line);
    EXPECT_THAT(line, HasSubstr("played"));
    int played = 0;
    while (std::getline(lines, line)) {
        int row = 0, from = 0, count = 0;
        // Each remaining line must open with three integers, so a trailing line of another kind
        // fails here. The third column has to add up to the 3 levels asked for.
        ASSERT_EQ(std::sscanf(line.c_str(), "%d %d %d", &row, &from, &count), 3) << line;
        played += count;
    }
    EXPECT_EQ(played, 3);
}

}  // namespace
}  // namespace scurry
