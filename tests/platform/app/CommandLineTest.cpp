/*
 * Feeds argument lists to the command-line parser and checks the resulting options, the errors and
 * the help text. Good input is compared field by field, with a fixed default data folder standing
 * behind it. Bad input goes through one parameterised test, whose table pairs arguments with a
 * piece of the expected message. A last group covers option rules added by a game, and the layout
 * of the help.
 */
#include "platform/app/CommandLine.h"

#include "platform/app/AppError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace scurry {
namespace {

using ::testing::HasSubstr;

Options Parse(std::vector<std::string_view> args) {
    return CommandLine::Parse(args, "/default/data");
}

TEST(CommandLineTest, NoArgumentPlaysTheDefaultPackInAWindow) {
    const Options options = Parse({});
    EXPECT_EQ(options.dataDir, "/default/data");
    // Options that were not given test as false, which tells an absent seed from a seed of 0.
    EXPECT_FALSE(options.headless);
    EXPECT_FALSE(options.autoplay);
    EXPECT_FALSE(options.frames);
    EXPECT_FALSE(options.seed);
    EXPECT_FALSE(options.prefsFile);
    EXPECT_FALSE(options.screenshotFile);
    EXPECT_FALSE(options.recordFile);
    EXPECT_FALSE(options.replayFile);
    EXPECT_FALSE(options.checkDataDir);
    EXPECT_FALSE(options.showHelp);
    EXPECT_FALSE(options.showVersion);
}

TEST(CommandLineTest, EveryOptionReachesItsField) {
    const Options options =
        Parse({"--data", "pack", "--prefs", "p/prefs.sqlite", "--seed", "42", "--headless",
               "--frames", "90", "--autoplay", "--screenshot", "shot.png", "--record", "in.txt",
               "--check-data", "other", "--version", "--help"});
    EXPECT_EQ(options.dataDir, "pack");
    EXPECT_EQ(options.prefsFile, "p/prefs.sqlite");
    EXPECT_EQ(options.seed, 42u);
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 90);
    EXPECT_TRUE(options.autoplay);
    EXPECT_EQ(options.screenshotFile, "shot.png");
    EXPECT_EQ(options.recordFile, "in.txt");
    EXPECT_EQ(options.checkDataDir, "other");
    EXPECT_TRUE(options.showVersion);
    EXPECT_TRUE(options.showHelp);
    // Replay is parsed on its own because it is refused together with --record and with
    // --autoplay, both of which are in the list above.
    EXPECT_EQ(Parse({"--replay", "in.txt"}).replayFile, "in.txt");
}

TEST(CommandLineTest, AValueMayFollowAnEqualsSign) {
    // The split is at the first equals sign, so --data=a=b yields the value a=b.
    const Options options = Parse({"--seed=7", "--data=a=b", "--frames=1"});
    EXPECT_EQ(options.seed, 7u);
    EXPECT_EQ(options.dataDir, "a=b");
    EXPECT_EQ(options.frames, 1);
}

TEST(CommandLineTest, SeedTakesTheWholeUnsignedRange) {
    EXPECT_EQ(Parse({"--seed", "0"}).seed, 0u);
    // This is 2^64 - 1, the largest 64-bit value. The rejection table holds the number one higher.
    EXPECT_EQ(Parse({"--seed", "18446744073709551615"}).seed, 18446744073709551615u);
}

// The message is a substring of the expected error, so a case can pin down the part that matters
// and leave the rest of the wording free.
struct BadArguments {
    std::vector<std::string_view> args;
    std::string_view message;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show a failing case as its
// arguments instead of raw bytes.
void PrintTo(const BadArguments& bad, std::ostream* os) {
    for (std::string_view arg : bad.args)
        *os << arg << ' ';
}

class CommandLineRejects : public ::testing::TestWithParam<BadArguments> {};

// Reaching FAIL means the parser accepted the arguments. An exception of another type is not
// caught here, so GoogleTest reports it as a failure as well. The message must hold no newline.
TEST_P(CommandLineRejects, WithOneLineNamingTheFault) {
    try {
        Parse(GetParam().args);
        FAIL() << "accepted";
    } catch (const AppError& error) {
        const std::string message = error.what();
        EXPECT_THAT(message, HasSubstr(GetParam().message));
        EXPECT_EQ(message.find('\n'), std::string::npos);
    }
}

// The cases mark out where a value ends and an error begins. After --data, the word --headless is
// not swallowed as a folder name, yet -1 after --seed is taken as a value and then refused as a
// number. An unknown option written with =1 is named without its value. An empty value counts as
// none for --data, but is reported as a bad number for --frames. Numbers must be used up whole, so
// 12x and 2.5 fail, and 99999999999 is too large for --frames.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineRejects,
    ::testing::Values(BadArguments{{"--fast"}, "unknown option '--fast'"},
                      BadArguments{{"-h"}, "unknown option '-h'"},
                      BadArguments{{"--fast=1"}, "unknown option '--fast'"},
                      BadArguments{{"pack"}, "unexpected argument 'pack'"},
                      BadArguments{{"--data"}, "--data needs a value DIR"},
                      BadArguments{{"--data", "--headless"}, "--data needs a value DIR"},
                      BadArguments{{"--data="}, "--data needs a value DIR"},
                      BadArguments{{"--seed"}, "--seed needs a value N"},
                      BadArguments{{"--seed", "abc"}, "--seed needs a whole number"},
                      BadArguments{{"--seed", "-1"}, "--seed needs a whole number"},
                      BadArguments{{"--seed", "12x"}, "got '12x'"},
                      BadArguments{{"--seed", "18446744073709551616"},
                                   "--seed needs a whole number"},
                      BadArguments{{"--frames", "0"}, "--frames needs a whole number from 1"},
                      BadArguments{{"--frames", "2.5"}, "--frames needs a whole number"},
                      BadArguments{{"--frames", "99999999999"}, "--frames needs a whole number"},
                      BadArguments{{"--frames="}, "--frames needs a whole number"},
                      BadArguments{{"--headless=yes"}, "--headless takes no value"},
                      BadArguments{{"--seed", "1", "--seed", "2"}, "--seed is given twice"},
                      BadArguments{{"--record", "a", "--replay", "b"}, "--record and --replay"},
                      BadArguments{{"--autoplay", "--replay", "b"}, "--autoplay and --replay"}));

TEST(CommandLineTest, SceneTakesAName) {
    EXPECT_EQ(Parse({"--scene", "DemoCharacter"}).scene, "DemoCharacter");
    // An empty name is refused, just as an empty --data is.
    EXPECT_THROW(Parse({"--scene="}), AppError);
}

TEST(CommandLineTest, AGameOptionNamedLikeAnotherIsAProgrammersMistake) {
    // The first name clashes with a built-in option and the second lacks the leading dashes. Both
    // raise std::logic_error, apart from the AppError that a user's bad arguments cause.
    for (const char* name : {"--seed", "level"}) {
        const std::vector<OptionRule> rules{OptionRule::Flag(name, "twice", [] {})};
        const std::vector<std::string_view> none;
        EXPECT_THROW(CommandLine::Parse(none, "/d", rules), std::logic_error) << name;
    }
}

TEST(CommandLineTest, HelpHasOneLinePerOption) {
    const std::string help = CommandLine::HelpText("/default/data");
    EXPECT_THAT(help, HasSubstr("(default: /default/data)"));
    for (const char* option : {"--data DIR", "--prefs FILE", "--seed N", "--headless", "--frames N",
                               "--autoplay", "--screenshot FILE", "--record FILE", "--replay FILE",
                               "--scene NAME", "--check-data DIR", "--version", "--help"}) {
        // The two leading spaces tie the match to an indented entry, so a mention of the option
        // inside another description is less likely to be found first.
        const size_t at = help.find(std::string("  ") + option);
        ASSERT_NE(at, std::string::npos) << option;
        // On a last line without a newline, find returns npos, and substr cuts the huge length
        // down to what is left.
        const std::string line = help.substr(at, help.find('\n', at) - at);
        // The line includes the two-space indent, so at least nine characters must follow the
        // option. For --version, nine characters long, the line needs 20 or more.
        EXPECT_GT(line.size(), std::string_view(option).size() + 10) << "no description: " << line;
    }
}

}  // namespace
}  // namespace scurry
