// The options of the scurry command, parsed from its arguments: the engine's own, and the ones
// the game adds through GameSetup::AddOptions.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace scurry {

struct Options;

enum class ValueKind {
    None,    ///< a flag: "--write"
    Path,    ///< a file or folder: "--dump-layout FILE"
    Number,  ///< a whole number within the rule's bounds: "--level N"
    Text,    ///< any non-empty word: "--scene NAME"
};

/// The value an option was given, read according to its kind.
struct OptionValue {
    std::string text;  ///< as typed; empty for a flag
    /// Path: absolute, a relative one taken from the folder the user started scurry in.
    std::filesystem::path path;
    std::uint64_t number = 0;  ///< Number: within the rule's [min, max]
};

/// One option of the command line: how it reads, its --help line and what it does. Make one
/// with Flag, Value or Command, then set the bounds or `needs` it has.
struct OptionRule {
    using Apply = std::function<void(const OptionValue&)>;
    /// Runs instead of a game session once every option is parsed, with its own value, the
    /// session's options and the output stream; returns the exit status. A bad file is an
    /// AppError (one line on stderr, exit status 2).
    using Run = std::function<int(const OptionValue&, const Options&, std::ostream& out)>;

    /// "--write": `apply` runs when it is given.
    static OptionRule Flag(std::string name, std::string help, std::function<void()> apply);
    /// "--level N": `apply` records the value (read it in GameSetup::Load or SessionEnded).
    static OptionRule Value(std::string name, ValueKind kind, std::string valueName,
                            std::string help, Apply apply);
    /// "--reanchor-tweens DIR": a command, run instead of a session. ValueKind::None for none.
    static OptionRule Command(std::string name, ValueKind kind, std::string valueName,
                              std::string help, Run run);

    std::string name;  ///< "--level"
    ValueKind kind = ValueKind::None;
    std::string valueName;  ///< "N", "FILE", "DIR" in --help; empty for a flag
    std::string help;       ///< the rest of its --help line
    std::uint64_t min = 0;  ///< Number: the smallest value taken
    std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
    /// Another option this one only works with ("--write" needs "--reanchor-tweens").
    std::string needs;
    Apply apply;  ///< may throw AppError with one line for a value it refuses
    Run command;  ///< set for a command
};

struct Options {
    std::filesystem::path dataDir;                        ///< the content pack to play
    std::optional<std::filesystem::path> prefsFile;       ///< none: the player's data folder
    std::optional<std::uint64_t> seed;                    ///< none: a fresh seed every run
    bool headless = false;                                ///< no window, frames as fast as possible
    std::optional<int> frames;                            ///< quit after this many frames, from 1
    bool autoplay = false;                                ///< a simple player holds and releases
    std::optional<std::filesystem::path> screenshotFile;  ///< a PNG after the last frame
    std::optional<std::filesystem::path> recordFile;      ///< write the session's pointer input
    std::optional<std::filesystem::path> replayFile;      ///< feed a recorded session's input
    std::optional<std::filesystem::path> audioFile;       ///< a WAV of the session's sound
    std::optional<std::filesystem::path> checkDataDir;    ///< check a pack, run nothing
    std::optional<std::string> scene;  ///< open this scene of the build list instead of the first
    bool showVersion = false;
    bool showHelp = false;
    /// The game's command given, if any (one of the game rules handed to Parse), and its value.
    const OptionRule* command = nullptr;
    OptionValue commandValue;
};

namespace CommandLine {

/// Parses the arguments after the program name. Options take their value as the next argument
/// or after '=' ("--seed 7", "--seed=7"). `defaultDataDir` is the pack used without --data;
/// `gameRules` are the game's own options, applied as they are met.
/// Throws AppError with one line naming the fault: an unknown option, a missing or malformed
/// value, an option given twice, an option without the one it needs, or options that exclude
/// each other. A game rule named like another rule is a programmer's mistake: std::logic_error.
Options Parse(std::span<const std::string_view> args, std::filesystem::path defaultDataDir,
              std::span<const OptionRule> gameRules = {});

/// The --help text: a usage line and one line per option, the game's after the engine's,
/// naming the default pack.
std::string HelpText(const std::filesystem::path& defaultDataDir,
                     std::span<const OptionRule> gameRules = {});

}  // namespace CommandLine

}  // namespace scurry
