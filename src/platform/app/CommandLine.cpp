/*
 * Turns the words of the command line into an Options value by matching them against one table of
 * rules. Parse binds the engine's rules to its own Options, merges in the game's, then walks the
 * arguments once: find the rule, get the value's text, read it by kind and run the rule's apply.
 * Checks between options wait until the walk is over, so the order typed does not affect them.
 * HelpText builds its list from the same table, so engine and game options show up there without a
 * second list. Bad user input ends in an AppError, a bad game rule in std::logic_error.
 */
#include "platform/app/CommandLine.h"

#include "platform/app/AppError.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <stdexcept>

namespace scurry {

namespace {

namespace fs = std::filesystem;

// The whole text must be decimal digits. "7x" stops short of the end, "-1" and "+7" do not parse
// into an unsigned number, and a number too big for 64 bits sets the error code. All of these and
// a value outside [min, max] get the same message, so "--frames 0" reports the range 1 to
// 2147483647.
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

// The engine's options, writing into `o`. The game's rules go in before --version and --help.
std::vector<OptionRule> EngineRules(Options& o) {
    using V = const OptionValue&;
    constexpr auto Valued = &OptionRule::Value;
    constexpr auto Flag = &OptionRule::Flag;
    OptionRule seed = Valued("--seed", ValueKind::Number, "N",
                             "seed the random source: the same seed and input give the same game",
                             [&o](V v) { o.seed = v.number; });
    OptionRule frames =
        Valued("--frames", ValueKind::Number, "N", "quit after N frames (headless: 600 by default)",
               [&o](V v) { o.frames = static_cast<int>(v.number); });
    // Value takes no bounds, so they are set afterwards. The upper one keeps the cast to int in
    // the rule's apply from overflowing; the seed keeps the default range, all of 64 bits.
    frames.min = 1;
    frames.max = std::numeric_limits<int>::max();
    return {
        Valued("--data", ValueKind::Path, "DIR", "play the content pack in DIR",
               [&o](V v) { o.dataDir = v.text; }),
        Valued("--prefs", ValueKind::Path, "FILE",
               "keep progress in FILE (analytics.jsonl goes beside it)",
               [&o](V v) { o.prefsFile = v.text; }),
        seed,
        Flag("--headless", "no window: run frames as fast as possible",
             [&o] { o.headless = true; }),
        frames,
        Flag("--autoplay", "a simple player holds and releases on its own",
             [&o] { o.autoplay = true; }),
        Valued("--screenshot", ValueKind::Path, "FILE",
               "write a PNG of the last frame to FILE (works without a display)",
               [&o](V v) { o.screenshotFile = v.text; }),
        Valued("--record", ValueKind::Path, "FILE", "write the session's pointer input to FILE",
               [&o](V v) { o.recordFile = v.text; }),
        Valued("--replay", ValueKind::Path, "FILE", "play the pointer input recorded in FILE",
               [&o](V v) { o.replayFile = v.text; }),
        Valued("--record-audio", ValueKind::Path, "FILE",
               "write the session's sound to FILE as a WAV (works without a sound card)",
               [&o](V v) { o.audioFile = v.text; }),
        Valued("--scene", ValueKind::Text, "NAME",
               "open the scene NAME of the pack's build list instead of the first",
               [&o](V v) { o.scene = std::string(v.text); }),
        Valued("--check-data", ValueKind::Path, "DIR",
               "check the content pack in DIR, report every fault, run nothing",
               [&o](V v) { o.checkDataDir = v.text; }),
        Flag("--version", "print the version and quit", [&o] { o.showVersion = true; }),
        Flag("--help", "print this help and quit", [&o] { o.showHelp = true; }),
    };
}

// The one table: the engine's rules with the game's before --version and --help. Game rules
// are kept as pointers so that a command given points into the caller's span.
std::vector<const OptionRule*> Table(const std::vector<OptionRule>& engine,
                                     std::span<const OptionRule> game) {
    std::vector<const OptionRule*> table;
    for (const OptionRule& rule : engine)
        if (rule.name != "--version" && rule.name != "--help") table.push_back(&rule);
    // Holds the engine's names, --version and --help included although those two join the table
    // last, so a game rule cannot take them either. Inserting each game name as well catches two
    // game rules that share one.
    std::set<std::string_view> names;
    for (const OptionRule& rule : engine)
        names.insert(rule.name);
    for (const OptionRule& rule : game) {
        if (!rule.name.starts_with("--") || !names.insert(rule.name).second)
            throw std::logic_error("game option '" + rule.name +
                                   "' is not a new name starting with --");
        table.push_back(&rule);
    }
    for (const OptionRule& rule : engine)
        if (rule.name == "--version" || rule.name == "--help") table.push_back(&rule);
    return table;
}

// Exact match only, with no abbreviations; null when no rule has that name.
const OptionRule* Find(const std::vector<const OptionRule*>& table, std::string_view name) {
    for (const OptionRule* rule : table)
        if (rule->name == name) return rule;
    return nullptr;
}

std::string Needs(const OptionRule& rule) {
    return rule.name + " needs a value " + rule.valueName;
}

// Turns the text into a value by the rule's kind. The text is kept as typed for every kind, while
// path and number are filled in only for their own. An empty path or word, as in "--scene=",
// counts as a missing value.
OptionValue Read(const OptionRule& rule, std::string_view text) {
    OptionValue value;
    value.text = text;
    switch (rule.kind) {
        case ValueKind::None:
            break;
        case ValueKind::Path:
            if (text.empty()) throw AppError(Needs(rule));
            // Resolved against the working directory at the time of parsing, so a later change of
            // directory does not move it.
            value.path = fs::absolute(text);
            break;
        case ValueKind::Text:
            if (text.empty()) throw AppError(Needs(rule));
            break;
        case ValueKind::Number:
            value.number = ParseNumber(rule.name, text, rule.min, rule.max);
            break;
    }
    return value;
}

// Rules between options, checked once all are known. `given` holds the rule names that were typed,
// so a need is met wherever the other option stands on the line. A need works one way: the option
// named in `needs` may be given alone.
void CheckCombination(const Options& options, const std::set<std::string_view>& given,
                      const std::vector<const OptionRule*>& table) {
    if (options.recordFile && options.replayFile)
        throw AppError("--record and --replay cannot be used together");
    if (options.autoplay && options.replayFile)
        throw AppError("--autoplay and --replay both drive the pointer; choose one");
    // --check-data also runs in place of a session but has no command function in its rule, so it
    // is added by hand to clash with the game's commands. The names in the message follow this
    // order and then the table's, not the order typed.
    std::vector<std::string_view> commands;
    if (options.checkDataDir) commands.push_back("--check-data");
    for (const OptionRule* rule : table) {
        if (!given.contains(rule->name)) continue;
        if (!rule->needs.empty() && !given.contains(rule->needs))
            throw AppError(rule->name + " needs " + rule->needs);
        if (rule->command) commands.push_back(rule->name);
    }
    if (commands.size() > 1)
        throw AppError(std::string(commands[0]) + " and " + std::string(commands[1]) +
                       " cannot be used together");
}

}  // namespace

OptionRule OptionRule::Flag(std::string name, std::string help, std::function<void()> apply) {
    OptionRule rule;
    rule.name = std::move(name);
    rule.help = std::move(help);
    // Wraps the plain callback so that flags and valued options share one apply signature; the
    // value passed for a flag is ignored.
    rule.apply = [apply = std::move(apply)](const OptionValue&) { apply(); };
    return rule;
}

OptionRule OptionRule::Value(std::string name, ValueKind kind, std::string valueName,
                             std::string help, Apply apply) {
    OptionRule rule;
    rule.name = std::move(name);
    rule.kind = kind;
    rule.valueName = std::move(valueName);
    rule.help = std::move(help);
    rule.apply = std::move(apply);
    return rule;
}

OptionRule OptionRule::Command(std::string name, ValueKind kind, std::string valueName,
                               std::string help, Run run) {
    // Leaves apply empty, which is why Parse tests it before calling: an empty std::function
    // throws when called.
    OptionRule rule = Value(std::move(name), kind, std::move(valueName), std::move(help), {});
    rule.command = std::move(run);
    return rule;
}

// The result's command pointer points into `gameRules`, so the caller must keep those rules alive
// and in place for as long as it uses the Options.
Options CommandLine::Parse(std::span<const std::string_view> args,
                           std::filesystem::path defaultDataDir,
                           std::span<const OptionRule> gameRules) {
    Options options;
    options.dataDir = std::move(defaultDataDir);
    // These rules write into `options` by reference, and `table` and `given` refer to their
    // storage. They must therefore outlive the loop and the final check, and must not be used
    // after the return.
    const std::vector<OptionRule> engine = EngineRules(options);
    const std::vector<const OptionRule*> table = Table(engine, gameRules);
    std::set<std::string_view> given;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        // Only the first '=' splits: "--data=a=b" gives the name --data and the value "a=b".
        // Without one, substr takes the whole argument as the name.
        const size_t equals = arg.find('=');
        const std::string_view name = arg.substr(0, equals);
        const OptionRule* rule = arg.starts_with("--") ? Find(table, name) : nullptr;
        if (rule == nullptr) {
            if (arg.starts_with("-"))
                throw AppError("unknown option '" + std::string(name) + "'; try --help");
            throw AppError("unexpected argument '" + std::string(arg) + "'; try --help");
        }
        // Stores the rule's own name, not the typed text, so the views in `given` stay valid as
        // long as the table does.
        if (!given.insert(rule->name).second) throw AppError(rule->name + " is given twice");
        std::string_view text;
        if (rule->kind == ValueKind::None) {
            if (equals != std::string_view::npos) throw AppError(rule->name + " takes no value");
        } else if (equals != std::string_view::npos) {
            text = arg.substr(equals + 1);
        } else if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
            text = args[++i];
        } else {
            throw AppError(Needs(*rule));
        }
        OptionValue value = Read(*rule, text);
        // Runs as soon as the option is met, so a rule's apply may already have taken effect when
        // a later argument or the final check throws.
        if (rule->apply) rule->apply(value);
        if (rule->command) {
            options.command = rule;
            // Moved only after apply has read it. A second command overwrites the first here, but
            // CheckCombination then refuses the pair.
            options.commandValue = std::move(value);
        }
    }
    CheckCombination(options, given, table);
    return options;
}

std::string CommandLine::HelpText(const std::filesystem::path& defaultDataDir,
                                  std::span<const OptionRule> gameRules) {
    // Only gives the engine's rules something to bind to; no apply runs here.
    Options unused;
    const std::vector<OptionRule> engine = EngineRules(unused);
    std::string text =
        "Usage: scurry [OPTION]...\n"
        "Hold to make the crowd run, release to stop. Without options, opens a window and plays.\n"
        "\n";
    for (const OptionRule* rule : Table(engine, gameRules)) {
        std::string left = "  " + rule->name;
        if (!rule->valueName.empty()) left += " " + rule->valueName;
        // Help starts at column 22, or two spaces after a longer name: "  --seed N" is 10
        // characters and is padded to 22, while "  --record-audio FILE" is 21 and grows to 23.
        left.resize(std::max<size_t>(left.size() + 2, 22), ' ');
        text += left + rule->help;
        if (rule->name == "--data") text += " (default: " + defaultDataDir.string() + ")";
        text += "\n";
    }
    text +=
        "\n"
        "In the window:\n"
        "  run                 hold the left mouse button, a finger, or the gamepad's south "
        "button\n"
        "  menus               arrow keys or the left stick to choose, Enter or Space to press\n"
        "  F11                 full screen on and off\n"
        "  Escape              quit\n";
    return text;
}

}  // namespace scurry
