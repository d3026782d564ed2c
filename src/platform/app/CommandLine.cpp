#include "platform/app/CommandLine.h"

#include "platform/app/AppError.h"

#include <array>
#include <charconv>
#include <functional>
#include <limits>
#include <set>

namespace scurry {

namespace {

enum class ValueKind { None, Path, Number };

struct OptionRule {
    std::string_view name;
    ValueKind kind;
    std::string_view valueName;
    std::string_view help;
    std::function<void(Options&, std::string_view value)> apply;
};

std::uint64_t ParseNumber(std::string_view option, std::string_view text, std::uint64_t min,
                          std::uint64_t max) {
    std::uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < min ||
        value > max) {
        throw AppError(std::string(option) + " needs a whole number from " + std::to_string(min) +
                       " to " + std::to_string(max) + ", got '" + std::string(text) + "'");
    }
    return value;
}

const std::array<OptionRule, 12>& OptionTable() {
    static const std::array<OptionRule, 12> table{{
        {"--data", ValueKind::Path, "DIR", "play the content pack in DIR",
         [](Options& o, std::string_view v) { o.dataDir = v; }},
        {"--prefs", ValueKind::Path, "FILE",
         "keep progress in FILE (analytics.jsonl goes beside it)",
         [](Options& o, std::string_view v) { o.prefsFile = v; }},
        {"--seed", ValueKind::Number, "N",
         "seed the random source: the same seed and input give the same game",
         [](Options& o, std::string_view v) {
             o.seed = ParseNumber("--seed", v, 0, std::numeric_limits<std::uint64_t>::max());
         }},
        {"--headless", ValueKind::None, "", "no window: run frames as fast as possible",
         [](Options& o, std::string_view) { o.headless = true; }},
        {"--frames", ValueKind::Number, "N", "quit after N frames (headless: 600 by default)",
         [](Options& o, std::string_view v) {
             o.frames =
                 static_cast<int>(ParseNumber("--frames", v, 1, std::numeric_limits<int>::max()));
         }},
        {"--autoplay", ValueKind::None, "", "a simple player holds and releases on its own",
         [](Options& o, std::string_view) { o.autoplay = true; }},
        {"--screenshot", ValueKind::Path, "FILE",
         "write a PNG of the last frame to FILE (works without a display)",
         [](Options& o, std::string_view v) { o.screenshotFile = v; }},
        {"--record", ValueKind::Path, "FILE", "write the session's pointer input to FILE",
         [](Options& o, std::string_view v) { o.recordFile = v; }},
        {"--replay", ValueKind::Path, "FILE", "play the pointer input recorded in FILE",
         [](Options& o, std::string_view v) { o.replayFile = v; }},
        {"--check-data", ValueKind::Path, "DIR",
         "check the content pack in DIR, report every fault, run nothing",
         [](Options& o, std::string_view v) { o.checkDataDir = v; }},
        {"--version", ValueKind::None, "", "print the version and quit",
         [](Options& o, std::string_view) { o.showVersion = true; }},
        {"--help", ValueKind::None, "", "print this help and quit",
         [](Options& o, std::string_view) { o.showHelp = true; }},
    }};
    return table;
}

const OptionRule* Find(std::string_view name) {
    for (const OptionRule& rule : OptionTable())
        if (rule.name == name) return &rule;
    return nullptr;
}

std::string Needs(const OptionRule& rule) {
    return std::string(rule.name) + " needs a value " + std::string(rule.valueName);
}

void CheckCombination(const Options& options) {
    if (options.recordFile && options.replayFile)
        throw AppError("--record and --replay cannot be used together");
    if (options.autoplay && options.replayFile)
        throw AppError("--autoplay and --replay both drive the pointer; choose one");
}

}  // namespace

Options CommandLine::Parse(std::span<const std::string_view> args,
                           std::filesystem::path defaultDataDir) {
    Options options;
    options.dataDir = std::move(defaultDataDir);
    std::set<std::string_view> seen;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        const size_t equals = arg.find('=');
        const std::string_view name = arg.substr(0, equals);
        const OptionRule* rule = arg.starts_with("--") ? Find(name) : nullptr;
        if (rule == nullptr) {
            if (arg.starts_with("-")) throw AppError("unknown option '" + std::string(name) + "'");
            throw AppError("unexpected argument '" + std::string(arg) + "'");
        }
        if (!seen.insert(rule->name).second)
            throw AppError(std::string(rule->name) + " is given twice");
        std::string_view value;
        if (rule->kind == ValueKind::None) {
            if (equals != std::string_view::npos)
                throw AppError(std::string(rule->name) + " takes no value");
        } else if (equals != std::string_view::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
            value = args[++i];
        } else {
            throw AppError(Needs(*rule));
        }
        if (rule->kind == ValueKind::Path && value.empty()) throw AppError(Needs(*rule));
        rule->apply(options, value);
    }
    CheckCombination(options);
    return options;
}

std::string CommandLine::HelpText(const std::filesystem::path& defaultDataDir) {
    std::string text =
        "Usage: scurry [OPTION]...\n"
        "Hold to make the crowd run, release to stop. Without options, opens a window and plays.\n"
        "\n";
    for (const OptionRule& rule : OptionTable()) {
        std::string left = "  " + std::string(rule.name);
        if (!rule.valueName.empty()) left += " " + std::string(rule.valueName);
        left.resize(std::max<size_t>(left.size() + 2, 22), ' ');
        text += left + std::string(rule.help);
        if (rule.name == "--data") text += " (default: " + defaultDataDir.string() + ")";
        text += "\n";
    }
    return text;
}

}  // namespace scurry
