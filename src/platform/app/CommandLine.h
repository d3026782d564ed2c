// The options of the scurry command, parsed from its arguments.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace scurry {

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
    std::optional<std::filesystem::path> checkDataDir;    ///< check a pack, run nothing
    bool showVersion = false;
    bool showHelp = false;
};

namespace CommandLine {

/// Parses the arguments after the program name. Options take their value as the next argument
/// or after '=' ("--seed 7", "--seed=7"). `defaultDataDir` is the pack used without --data.
/// Throws AppError with one line naming the fault: an unknown option, a missing or malformed
/// value, an option given twice, or options that exclude each other.
Options Parse(std::span<const std::string_view> args, std::filesystem::path defaultDataDir);

/// The --help text: a usage line and one line per option, naming the default pack.
std::string HelpText(const std::filesystem::path& defaultDataDir);

}  // namespace CommandLine

}  // namespace scurry
