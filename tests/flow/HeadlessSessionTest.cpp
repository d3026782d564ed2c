/*
 * Runs the complete application without a window, as the command line would, and judges it by its
 * exit status, its log and the files it leaves behind. One test plays two sessions on the same
 * files to check that play repeats and records are kept; the other takes a screenshot and samples
 * its pixels. Each test has its own temporary folder, and each run its own game object, so only
 * the files link two runs.
 */
#include "flow/ScurryGame.h"
#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/render/Bitmap.h"
#include "platform/render/RenderContext.h"
#include "platform/render/RenderError.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace scurry {
namespace {

namespace fs = std::filesystem;

class HeadlessSessionTest : public ::testing::Test {
  protected:
    // Must stay the first member: folder is initialised from it and prefs from folder, and members
    // are initialised in the order they are declared.
    TempDir dir;
    fs::path folder = dir.path;
    fs::path prefs = folder / "prefs.sqlite";

    struct Result {
        int status;
        std::vector<std::string> log;
    };

    Result Run(std::vector<std::string> args) {
        args.insert(args.end(), {"--data", SCURRY_DATA_DIR, "--prefs", prefs.string()});
        ScurryGame game;
        std::ostringstream out, err;
        // Must exist before RunApp, so that the lines logged during the run are caught.
        LogCapture capture;
        int status = RunApp(args, game, out, err);
        std::vector<std::string> lines;
        for (const LogLine& line : capture.Lines())
            lines.push_back(line.text);
        return {status, lines};
    }

    int CountLines(const fs::path& file, const std::string& text) {
        std::ifstream in(file);
        int count = 0;
        for (std::string line; std::getline(in, line);)
            count += line.find(text) != std::string::npos;
        return count;
    }
};

TEST_F(HeadlessSessionTest, ASecondSessionOnTheSameFilesPlaysTheSameAndKeepsTheFirstOnesRecords) {
    const std::vector<std::string> session{"--headless", "--autoplay", "--seed",
                                           "7",          "--frames",   "120"};
    Result first = Run(session);
    ASSERT_EQ(first.status, 0);
    Result second = Run(session);
    ASSERT_EQ(second.status, 0);

    EXPECT_EQ(first.log, second.log) << "the same seed and input show the same game";
    EXPECT_NE(std::find(first.log.begin(), first.log.end(), "level 1 started"), first.log.end());
    // The analytics file sits beside the preferences and is added to, not replaced: each session
    // writes one start, which makes two.
    EXPECT_EQ(CountLines(folder / "analytics.jsonl", "level_started"), 2)
        << "nothing of the first session is lost";

    std::vector<std::string> warnings;
    SqlitePreferenceStore store(prefs, [&](std::string_view w) { warnings.emplace_back(w); });
    EXPECT_TRUE(warnings.empty()) << "the file is sound";
    EXPECT_EQ(store.GetInt("Level", 0), 0) << "no level was won, so none was stored";
}

TEST_F(HeadlessSessionTest, TheGameSceneRendersOffscreenWithItsMenu) {
    try {
        // Tries a tiny context first, so a machine that cannot render skips the test and does not
        // fail it.
        RenderContext::Create({"probe", 16, 16});
    } catch (const RenderError& error) {
        GTEST_SKIP() << "no OpenGL 3.3 context on this machine: " << error.what();
    }
    const fs::path shot = folder / "shot.png";
    ASSERT_EQ(Run({"--headless", "--frames", "90", "--screenshot", shot.string()}).status, 0);
    Bitmap picture = ReadPng(shot.string());
    ASSERT_EQ(picture.width, 540);
    ASSERT_EQ(picture.height, 960);

    std::set<std::uint32_t> colours;
    // Looks at every fourth pixel both ways, 135 by 240 samples for a 540 by 960 picture, and
    // keeps the top four bits of each channel. The colour (255, 128, 16) becomes 15, 8, 1, packed
    // as 0xF81, so slight shading does not count as a new colour.
    for (int y = 0; y < picture.height; y += 4)
        for (int x = 0; x < picture.width; x += 4) {
            const std::uint8_t* p = picture.At(x, y);
            colours.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
        }
    EXPECT_GT(colours.size(), 40u) << "a playfield, a crowd and a menu, not a blank screen";

    // The play button: green, low in the middle of the screen.
    const std::uint8_t* play = picture.At(picture.width / 2 - 100, picture.height - 150);
    // At (170, 810) green must lead red by more than 60 and blue by more than 30, which leaves
    // room for shading but not for a grey or white pixel.
    EXPECT_GT(play[1], play[0] + 60);
    EXPECT_GT(play[1], play[2] + 30);
}

}  // namespace
}  // namespace scurry
