/*
 * Runs the whole command line program in-process, with a fake game in place of a real one and
 * string streams in place of the terminal. Run fills in the test's folder, adds default data and
 * preference paths and calls RunApp; the tests then compare the exit status, both streams, the
 * log, the files written and what the fake game noted down. The streams are cleared before each
 * Run, but the game and the log are shared by all runs in a test, so their traces add up unless a
 * test opens its own LogCapture.
 */
#include "platform/app/App.h"

#include "FakeGame.h"
#include "platform/core/Log.h"
#include "platform/render/RenderContext.h"
#include "platform/render/RenderError.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace scurry {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Counts line ends, so text without a final newline comes out one short. A result of 1 therefore
// also proves that the message ends its line.
long Lines(const std::string& text) {
    return std::count(text.begin(), text.end(), '\n');
}

class AppTest : public ::testing::Test {
  protected:
    // Runs scurry with `args`, each "{dir}" standing for the test's folder. The data and the
    // preferences are that folder unless the arguments name others.
    int Run(std::vector<std::string> args) {
        // Replaces the first "{dir}" in each argument; 5 is the length of that mark. The arguments
        // are taken by value, so the caller's list stays as it was.
        for (std::string& arg : args)
            if (auto at = arg.find("{dir}"); at != std::string::npos)
                arg.replace(at, 5, dir.path.string());
        // Matches whole arguments only: "--data X" counts as given, "--data=X" does not.
        auto given = [&](std::string_view option) {
            return std::find(args.begin(), args.end(), option) != args.end();
        };
        // The defaults go in front, so an option left without its value at the end, such as
        // "--dump", stays last and is still refused for that.
        if (!given("--data")) args.insert(args.begin(), {"--data", dir.path.string()});
        // Keeps each run's saved progress inside the test's folder.
        if (!given("--prefs"))
            args.insert(args.begin(), {"--prefs", (dir.path / "prefs.sqlite").string()});
        // A test may call Run several times, and each result must be read by itself.
        out.str("");
        err.str("");
        return RunApp(args, game, out, err);
    }

    std::vector<std::string> GameLines() const { return GameLines(log); }

    // Keeps only what the fake game logged. Two sessions can then be compared by how they played,
    // without the lines that differ because of their options. Taking the capture as an argument
    // lets a test look at one session alone.
    static std::vector<std::string> GameLines(const LogCapture& capture) {
        std::vector<std::string> lines;
        for (const LogLine& line : capture.Lines())
            if (line.text.starts_with("game: ")) lines.push_back(line.text);
        return lines;
    }

    // Declared first and so destroyed last, after the game that was given its paths.
    TempDir dir;
    FakeGame game;
    LogCapture log;
    std::ostringstream out;
    std::ostringstream err;
};

struct BadRun {
    std::vector<std::string> args;
    std::string_view message;
};

// GoogleTest finds this by name and prints the arguments when a case fails, instead of the raw
// bytes of the struct.
void PrintTo(const BadRun& run, std::ostream* os) {
    for (const std::string& arg : run.args)
        *os << arg << ' ';
}

class AppRejects : public AppTest, public ::testing::WithParamInterface<BadRun> {};

TEST_P(AppRejects, WithExitStatusTwoAndOneLineOnStderr) {
    WriteFile(dir.path / "bad.txt", "0 down 1 2\n3 hop\n");
    EXPECT_EQ(Run(GetParam().args), 2);
    EXPECT_THAT(err.str(), StartsWith("scurry: "));
    EXPECT_THAT(err.str(), HasSubstr(GetParam().message));
    // Together with the prefix checked above, this allows no second message and no usage text
    // after the first.
    EXPECT_EQ(Lines(err.str()), 1) << err.str();
    EXPECT_FALSE(game.loadedFolder) << "nothing runs after a bad argument or file";
}

// The cases cover options of the program and of the fake game, unusable files and pairs that
// exclude each other. The messages are fragments, so the place of the folder does not matter.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppRejects,
    ::testing::Values(
        BadRun{{"--bogus"}, "unknown option '--bogus'; try --help"},
        BadRun{{"--headless", "--frames", "ten"}, "--frames needs a whole number"},
        BadRun{{"--record", "a", "--replay", "b"}, "--record and --replay"},
        BadRun{{"--headless", "--data", "{dir}/missing"}, "missing: no such data folder"},
        BadRun{{"--headless", "--replay", "{dir}/bad.txt"}, "bad.txt:2: unknown event 'hop'"},
        BadRun{{"--headless", "--replay", "{dir}/none.txt"}, "none.txt: cannot be opened"},
        BadRun{{"--headless", "--record", "{dir}/no/such.txt"}, "such.txt: cannot be written"},
        BadRun{{"--headless", "--screenshot", "{dir}"}, "is a folder, not a picture file"},
        BadRun{{"--headless", "--screenshot", "{dir}/no/shot.png"}, "no such folder"},
        BadRun{{"--headless", "--level", "0"}, "--level needs a whole number from 1 to 99"},
        BadRun{{"--headless", "--level=x"}, "--level needs a whole number"},
        BadRun{{"--headless", "--dump"}, "--dump needs a value FILE"},
        BadRun{{"--headless", "--loud"}, "--loud needs --level"},
        BadRun{{"--count", "2", "--check-data", "x"}, "--check-data and --count cannot be used"}));

TEST_F(AppTest, TheGamesOptionsAreListedInHelpBeforeVersionAndHelp) {
    EXPECT_EQ(Run({"--help"}), 0);
    const std::string help = out.str();
    EXPECT_THAT(help, HasSubstr("  --level N           start at level N\n"));
    EXPECT_THAT(help, HasSubstr("  --count N"));
    // The order is the program's own options, then the game's, then version and help.
    EXPECT_LT(help.find("--check-data"), help.find("--level"));
    EXPECT_LT(help.find("--count"), help.find("--version"));
}

// The game must hold its options by the time the run ends, and the dump path must be absolute,
// made from the folder the test was started in.
TEST_F(AppTest, TheGamesOptionsReachTheGameBeforeItLoads) {
    const std::filesystem::path relative = "layout.json";
    EXPECT_EQ(
        Run({"--headless", "--frames", "2", "--level", "7", "--loud", "--dump", "layout.json"}), 0)
        << err.str();
    EXPECT_EQ(game.level, 7);
    EXPECT_TRUE(game.loud);
    EXPECT_EQ(game.dumpFile, std::filesystem::current_path() / relative)
        << "a relative path means the folder the user started in";
}

TEST_F(AppTest, AGameCommandRunsInsteadOfASessionAndGivesTheExitStatus) {
    // The status of 3 is the fake command's own, neither success nor the 2 used for refusals, so
    // it can only have been passed through.
    EXPECT_EQ(Run({"--count", "5"}), 3);
    EXPECT_EQ(out.str(), "counted to 5 in " + dir.path.filename().string() + "\n");
    EXPECT_FALSE(game.loadedFolder);
}

TEST_F(AppTest, SessionEndedFollowsTheLastFrame) {
    EXPECT_EQ(Run({"--headless", "--frames", "4"}), 0) << err.str();
    EXPECT_EQ(game.endedAtFrame, 4);
}

// The fake game logs a line of its own for each scene, so the log shows which one was opened.
TEST_F(AppTest, SceneOpensTheBuildListSceneOfThatName) {
    EXPECT_EQ(Run({"--headless", "--frames", "1", "--scene", "Quiet"}), 0) << err.str();
    EXPECT_TRUE(log.Contains("game: the quiet scene"));
    EXPECT_FALSE(log.Contains("game: first draw")) << "the first scene is not opened";
}

TEST_F(AppTest, AnUnknownSceneNamesTheScenesThereAreAndExitsWithTwo) {
    EXPECT_EQ(Run({"--headless", "--scene", "Nowhere"}), 2);
    EXPECT_EQ(err.str(),
              "scurry: --scene: no scene 'Nowhere' in the build list (scenes: Probe, Quiet)\n");
    // The name is checked before the session starts, so no frame runs in a wrong scene.
    EXPECT_FALSE(log.Contains("headless: running"));
}

TEST_F(AppTest, HelpAndVersionPrintAndRunNothing) {
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_THAT(out.str(), HasSubstr("--check-data DIR"));
    EXPECT_EQ(Run({"--version"}), 0);
    EXPECT_EQ(out.str(), std::string("scurry ") + SCURRY_VERSION + "\n");
    EXPECT_FALSE(game.loadedFolder);
}

TEST_F(AppTest, CheckDataHandsOverTheFolderAndItsExitStatus) {
    // The result is set to 2 here and to 0 below, so a fixed exit status could not pass both.
    game.checkResult = 2;
    EXPECT_EQ(Run({"--check-data", "{dir}/pack"}), 2);
    EXPECT_EQ(game.checkedFolder, dir.path / "pack");
    EXPECT_EQ(out.str(), "checked\n");
    game.checkResult = 0;
    EXPECT_EQ(Run({"--check-data", "{dir}"}), 0);
    EXPECT_FALSE(game.loadedFolder);
}

TEST_F(AppTest, HeadlessRunsTheFramesAndExitsZero) {
    EXPECT_EQ(Run({"--headless", "--frames", "5"}), 0) << err.str();
    EXPECT_EQ(game.loadedFolder, dir.path);
    EXPECT_TRUE(log.Contains("headless: 5 frames done"));
    // The one line comes from the game itself; pointer input would add more.
    EXPECT_EQ(GameLines().size(), 1u) << "no pointer input without a script";
    EXPECT_EQ(game.framesBuilt, 0) << "no picture is drawn without --screenshot";
}

TEST_F(AppTest, PreferencesAndAnalyticsShareTheirFolder) {
    // The folder is made first, and only the preference file is named. The analytics file must
    // then turn up beside it, not in the data folder.
    std::filesystem::create_directory(dir.path / "profile");
    EXPECT_EQ(Run({"--headless", "--frames", "1", "--prefs", "{dir}/profile/p.sqlite"}), 0);
    EXPECT_TRUE(game.sqlitePreferences);
    EXPECT_EQ(game.analyticsFile, dir.path / "profile" / "analytics.jsonl");
}

TEST_F(AppTest, AGameThatCannotLoadSaysSoOnStderrAndExitsWithTwo) {
    game.loadResult = false;
    EXPECT_EQ(Run({"--headless"}), 2);
    EXPECT_EQ(err.str(), "scurry: " + dir.path.string() +
                             ": the data pack is broken; --check-data " + dir.path.string() +
                             " lists every fault\n");
    // The reason goes to the log, while stderr gets the single line that tells the user how to
    // list the faults.
    EXPECT_TRUE(log.Contains("game: a broken pack"));
    EXPECT_FALSE(log.Contains("headless: running"));
}

// Plays a session with a seed and records it, then replays the file without the seed. Equal game
// lines mean that the recording holds all that the game depended on.
TEST_F(AppTest, ARecordedAutoplaySessionReplaysToTheSameGame) {
    std::vector<std::string> played;
    {
        // The inner scope ends this capture before the replay starts, so the two sessions' lines
        // cannot mix.
        LogCapture session;
        ASSERT_EQ(Run({"--headless", "--autoplay", "--seed", "9", "--record", "{dir}/s.txt"}), 0);
        played = GameLines(session);
    }
    // Without a fair number of lines the comparison below would prove little, as two sessions
    // without input would also be equal.
    ASSERT_GT(played.size(), 6u) << "ten seconds of autoplay press a few times";
    LogCapture replayed;
    ASSERT_EQ(Run({"--headless", "--replay", "{dir}/s.txt"}), 0) << err.str();
    EXPECT_EQ(GameLines(replayed), played);
    EXPECT_TRUE(replayed.Contains("seed 9 ")) << "the recording's own seed, with no --seed given";
}

TEST_F(AppTest, AReplayLongerThanTheDefaultRunPlaysToItsEnd) {
    // Script frames count from 0, so an event at 700 needs 701 frames. The game counts from 1 and
    // reports the same press at frame 701.
    WriteFile(dir.path / "long.txt", "700 down 1 2\n");
    EXPECT_EQ(Run({"--headless", "--replay", "{dir}/long.txt"}), 0) << err.str();
    EXPECT_TRUE(log.Contains("headless: 701 frames done"));
    EXPECT_TRUE(log.Contains("game: frame 701 down"));
}

TEST_F(AppTest, WithoutADisplayTheWindowGivesWayToTheHeadlessDemo) {
    // Both variables must go, since either one could lead to a window.
    ScopedEnv display("DISPLAY", nullptr);
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    EXPECT_EQ(Run({"--frames", "120"}), 0) << err.str();
    EXPECT_THAT(out.str(), HasSubstr("hold"));
    EXPECT_THAT(out.str(), HasSubstr("xvfb-run"));
    EXPECT_EQ(Lines(out.str()), 1) << "one paragraph";
    EXPECT_TRUE(log.Contains("headless: 120 frames done"));
    // More than the one line of a run without input, so autoplay was switched on without being
    // asked for.
    EXPECT_GT(GameLines().size(), 1u) << "autoplay pressed";
}

TEST_F(AppTest, APreferenceFileThatIsNotOursStopsTheRunWithOneLineAndStaysAsItWas) {
    std::filesystem::create_directory(dir.path / "saves");
    WriteFile(dir.path / "notes.txt", "Level=3\n");
    // A folder and a text file: neither can be a preference database, and both must survive the
    // attempt.
    for (const char* named : {"{dir}/saves", "{dir}/notes.txt"}) {
        EXPECT_EQ(Run({"--headless", "--frames", "1", "--prefs", named}), 2);
        EXPECT_EQ(Lines(err.str()), 1) << err.str();
        EXPECT_THAT(err.str(), HasSubstr("left untouched"));
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir.path / "saves"));
    EXPECT_EQ(ReadFile(dir.path / "notes.txt"), "Level=3\n");
}

struct UnsavedSession {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    std::vector<std::string> args;
};

class AppUnsavedSessionTest : public AppTest,
                              public ::testing::WithParamInterface<UnsavedSession> {};

// Calls RunApp directly, because Run would add --prefs and so choose a place to save. These
// sessions must keep progress in memory when no place is named.
TEST_P(AppUnsavedSessionTest, LeavesThePlayersProgressAlone) {
    ScopedEnv display("DISPLAY", nullptr);
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    // Points the user's data folder at the test's own, so a file saved by default would land where
    // the last check looks for it.
    ScopedEnv data("XDG_DATA_HOME", dir.path.string().c_str());
    WriteFile(dir.path / "input.txt", "0 down 270 900\n30 up\n");
    // Forty frames take in the script's last event at frame 30.
    std::vector<std::string> args{"--data", dir.path.string(), "--frames", "40"};
    // Copied, since the parameters are shared and constant while "{dir}" has to be replaced.
    for (std::string arg : GetParam().args) {
        if (auto at = arg.find("{dir}"); at != std::string::npos)
            arg.replace(at, 5, dir.path.string());
        args.push_back(arg);
    }
    EXPECT_EQ(RunApp(args, game, out, err), 0) << err.str();
    EXPECT_TRUE(log.Contains("progress is kept in memory for this session"));
    EXPECT_FALSE(std::filesystem::exists(dir.path / "scurry")) << "no preference or analytics file";
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, AppUnsavedSessionTest,
    ::testing::Values(UnsavedSession{"DemoWithoutADisplay", {}},
                      UnsavedSession{"Headless", {"--headless"}},
                      UnsavedSession{"Autoplay", {"--headless", "--autoplay"}},
                      UnsavedSession{"Replay", {"--headless", "--replay", "{dir}/input.txt"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(AppTest, AScreenshotWithoutAnyVideoDriverExitsWithTwoBeforePlaying) {
    // SDL cannot start with a driver it does not know. The run must notice this before the game
    // loads, not after playing all its frames.
    ScopedEnv driver("SDL_VIDEODRIVER", "no-such-driver");
    EXPECT_EQ(Run({"--headless", "--screenshot", "{dir}/shot.png"}), 2);
    EXPECT_THAT(err.str(), HasSubstr("--screenshot needs an OpenGL 3.3 context"));
    EXPECT_FALSE(game.loadedFolder);
}

TEST_F(AppTest, AHeadlessScreenshotIsAPngOfTheLastFrame) {
    if (!CanRenderOffscreen()) GTEST_SKIP() << "no offscreen OpenGL 3.3 context here";
    ASSERT_EQ(Run({"--headless", "--frames", "3", "--screenshot", "{dir}/shot.png"}), 0)
        << err.str();
    // Three frames are played but only one is drawn: the last, for the picture.
    EXPECT_EQ(game.framesBuilt, 1);
    EXPECT_EQ(game.builtSize, glm::ivec2(540, 960));
    // These eight bytes open every PNG file, so the picture was really encoded and not merely
    // created.
    EXPECT_THAT(ReadFile(dir.path / "shot.png"), StartsWith("\x89PNG\r\n\x1a\n"));
}

// SDL's offscreen video driver stands in for a display: the window driver runs as it would on
// a desktop, with nobody to see it.
TEST_F(AppTest, AWindowDrawsEveryFrameAndScreenshotsTheLast) {
    if (!CanRenderOffscreen()) GTEST_SKIP() << "no offscreen OpenGL 3.3 context here";
    // Set so that the run takes the path to a window; the offscreen driver then opens one without
    // a display server.
    ScopedEnv display("DISPLAY", ":offscreen");
    ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
    ASSERT_EQ(Run({"--frames", "4", "--autoplay", "--screenshot", "{dir}/shot.png"}), 0)
        << err.str();
    EXPECT_EQ(out.str(), "") << "no notice when the window opens";
    EXPECT_FALSE(log.Contains("headless"));
    // A window draws each of its four frames, where the headless run above drew only the last.
    EXPECT_EQ(game.framesBuilt, 4);
    EXPECT_EQ(game.builtSize, glm::ivec2(540, 960));
    EXPECT_THAT(ReadFile(dir.path / "shot.png"), StartsWith("\x89PNG\r\n\x1a\n"));
}

}  // namespace
}  // namespace scurry
