/*
 * Checks the JSON description of a generated level, first through WriteLayout on a level built by
 * the fixture, then through DumpLayout and the --dump-layout command. One test compares the dump
 * with the level that a normal game session builds from the same seed and level number, so the two
 * ways of generating cannot drift apart. The command tests run the whole application in-process
 * with RunApp and look at its status, its error text and the file it leaves. Because output is
 * compared as exact text, a change to the format, the generator or the order of random draws shows
 * up here.
 */
#include "LevelFixture.h"

#include "level/LayoutDump.h"
#include "platform/app/App.h"
#include "platform/store/Stores.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

namespace scurry::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

std::string ReadFile(const fs::path& file) {
    std::stringstream text;
    // Binary mode keeps line endings as they are, which the byte-for-byte comparisons need. A file
    // that cannot be opened gives an empty string and no error.
    text << std::ifstream(file, std::ios::binary).rdbuf();
    return text.str();
}

class LayoutDumpTest : public LevelFixture {};

TEST_F(LayoutDumpTest, DescribesEveryRowInOrderOfIncreasingX) {
    Row().checkPointNumber = 1;
    // Equal bounds fix the number of roads before the checkpoint, and a boatChance of 1 with no
    // trains fixes their kind, so just the finer draws are left to chance.
    Row().minRoadNumber = Row().maxRoadNumber = 1;
    Row().boatChance = 1;
    Row().trainChance = 0;
    Generate(2);
    std::ostringstream out;
    WriteLayout(TheLevel(), out);
    // Each x is the centre of its row and the rows touch: the boat lane at 2.5 with width 5 spans
    // 0 to 5, and the checkpoint at 7 with width 4 spans 5 to 9. The single checkpoint is also the
    // last one, so it has no flag pole and its label is 100%.
    EXPECT_EQ(out.str(), R"({
  "level": 1,
  "row": 0,
  "roadWidth": 9,
  "bus": [14, 0, 0],
  "crowd": [-5.257356, 0, 1.5335964],
  "members": 0,
  "rows": [
    {
      "type": "ground",
      "name": "Ground First Line",
      "x": -10,
      "width": 4
    },
    {
      "type": "ground",
      "name": "Ground First Line",
      "x": -6,
      "width": 4
    },
    {
      "type": "ground",
      "name": "Ground First Line",
      "x": -2,
      "width": 4
    },
    {
      "type": "road",
      "name": "Road Boat n°0",
      "x": 2.5,
      "width": 5,
      "kind": "Boat",
      "train": false,
      "direction": -1,
      "speed": 2.2717717,
      "vehicles": [
        {
          "template": "Ferry",
          "distance": 10.096153
        },
        {
          "template": "Ferry",
          "distance": 26.640425
        },
        {
          "template": "Ferry",
          "distance": 46.29277
        }
      ],
      "warner": false,
      "multiplier": null
    },
    {
      "type": "checkpoint",
      "name": "Check point n°0",
      "x": 7,
      "width": 4,
      "label": "100%",
      "flagPole": false
    },
    {
      "type": "ground",
      "name": "Ground First Line",
      "x": 11,
      "width": 4
    },
    {
      "type": "ground",
      "name": "Ground First Line",
      "x": 15,
      "width": 4
    },
    {
      "type": "ground",
      "name": "Ground First Line",
      "x": 19,
      "width": 4
    },
    {
      "type": "ground",
      "name": "Ground First Line",
      "x": 23,
      "width": 4
    },
    {
      "type": "ground",
      "name": "Ground First Line",
      "x": 27,
      "width": 4
    },
    {
      "type": "ground",
      "name": "Ground First Line",
      "x": 31,
      "width": 4
    },
    {
      "type": "ground",
      "name": "Ground First Line",
      "x": 35,
      "width": 4
    }
  ]
}
)");
}

TEST_F(LayoutDumpTest, TrainLanesShowTheirWarnerAndPickupLanesTheirLaneCounter) {
    Row().checkPointNumber = 1;
    Row().minRoadNumber = Row().maxRoadNumber = 3;
    // Medians and boats are ruled out, so the three roads are a mix of trains and ordinary lanes,
    // and a multiChanceAppear of 1 lets pickups appear.
    Row().terrePleinChance = 0;
    Row().trainChance = 0.5f;
    Row().boatChance = 0;
    Row().multiChanceAppear = 1;
    Generate(6);
    std::ostringstream out;
    WriteLayout(TheLevel(), out);
    const std::string text = out.str();
    EXPECT_THAT(text, HasSubstr(R"("train": true,)"));
    // The raw string includes the line break and indentation, so it matches only where both
    // entries stand together in one row.
    EXPECT_THAT(text, HasSubstr(R"("warner": true,
      "multiplier": null)"));
    EXPECT_THAT(text, HasSubstr(R"("template": "Locomotive")"));
    EXPECT_THAT(text, HasSubstr(R"("warner": false,
      "multiplier": )"));
}

// The game itself, from its first frame, builds what the dump describes for the same seed.
TEST(LayoutDumpSessionTest, TheDumpIsTheLevelTheGameBuildsWithTheSameSeedAndLevel) {
    std::string played;
    {
        // The block ends this world before the second one is created, so the two sessions never
        // exist side by side; only the text is carried over.
        World world;
        Stores::Current().Preferences().SetInt("Level", 9);
        ScurryGame game;
        ASSERT_TRUE(game.Load(world, SCURRY_DATA_DIR));
        // Seeded after loading and right before the scene, as in the second block, so both runs
        // start from the same point in the random sequence.
        Random::Seed(31);
        world.LoadScene("Game");
        // The level is read after the scene's first frame, when the game has built it.
        world.Frame(1.0 / 60);
        std::ostringstream out;
        WriteLayout(*GameManager::instance->currentLevel, out);
        played = out.str();
    }
    TempDir dir;
    {
        World world;
        ScurryGame game;
        ASSERT_TRUE(game.Load(world, SCURRY_DATA_DIR));
        Random::Seed(31);
        // The level is passed as an argument here, while the session above took it from the stored
        // preference.
        DumpLayout(world, 9, dir.path / "layout.json");
    }
    // Makes sure that level 9 was really played; two equal dumps of another level would pass the
    // comparison below.
    EXPECT_THAT(played, StartsWith("{\n  \"level\": 9,"));
    EXPECT_EQ(ReadFile(dir.path / "layout.json"), played);
}

class DumpLayoutCommandTest : public ::testing::Test {
  protected:
    TempDir dir;

    struct Result {
        int status;
        std::string err;
    };

    Result Run(std::vector<std::string> args) {
        // Appended last, so each test lists just the options it is about.
        args.insert(args.end(), {"--data", SCURRY_DATA_DIR});
        ScurryGame game;
        std::ostringstream out, err;
        const int status = RunApp(args, game, out, err);
        return {status, err.str()};
    }
};

TEST_F(DumpLayoutCommandTest, TheSameSeedAndLevelWriteTheSameFileByteForByte) {
    const fs::path a = dir.path / "a.json";
    const fs::path b = dir.path / "b.json";
    const fs::path c = dir.path / "c.json";
    ASSERT_EQ(Run({"--dump-layout", a.string(), "--seed", "12", "--level", "30"}).status, 0);
    // Same values as the first run with the options in another order, which must not matter.
    ASSERT_EQ(Run({"--level", "30", "--seed", "12", "--dump-layout", b.string()}).status, 0);
    ASSERT_EQ(Run({"--dump-layout", c.string(), "--seed", "13", "--level", "30"}).status, 0);
    EXPECT_THAT(ReadFile(a), StartsWith("{\n  \"level\": 30,\n  \"row\": 11,\n"));
    EXPECT_EQ(ReadFile(a), ReadFile(b));
    // Without this, a dump that ignored the seed would still pass the equality above.
    EXPECT_NE(ReadFile(a), ReadFile(c));
}

TEST_F(DumpLayoutCommandTest, WithoutALevelItDumpsLevelOne) {
    const fs::path file = dir.path / "one.json";
    ASSERT_EQ(Run({"--dump-layout", file.string(), "--seed", "1"}).status, 0);
    EXPECT_THAT(ReadFile(file), StartsWith("{\n  \"level\": 1,\n  \"row\": 0,\n"));
}

TEST_F(DumpLayoutCommandTest, ABadLevelIsOneLineAndStatusTwo) {
    const fs::path file = dir.path / "bad.json";
    // The first two are below the lowest level and "two" is not a number. 4294967296 is 2 to the
    // power of 32, which would wrap to 0 in a 32-bit integer, so it has to be caught as out of
    // range.
    for (const char* level : {"0", "-2", "two", "4294967296"}) {
        SCOPED_TRACE(level);
        const Result result = Run({"--dump-layout", file.string(), "--level", level});
        EXPECT_EQ(result.status, 2);
        EXPECT_THAT(result.err, HasSubstr("--level"));
        // One newline means one line of message: no usage text and no second error after it.
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        // The arguments must be rejected before the output file is created.
        EXPECT_FALSE(fs::exists(file));
    }
}

TEST_F(DumpLayoutCommandTest, AFileThatCannotBeWrittenIsOneLineAndStatusTwo) {
    // The parent folder does not exist, so the file cannot be opened for writing.
    const fs::path file = dir.path / "no such folder" / "layout.json";
    const Result result = Run({"--dump-layout", file.string(), "--seed", "1"});
    EXPECT_EQ(result.status, 2);
    EXPECT_THAT(result.err, HasSubstr("cannot be written"));
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
}

}  // namespace
}  // namespace scurry::test
