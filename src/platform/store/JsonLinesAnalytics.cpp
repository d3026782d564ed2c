#include "platform/store/JsonLinesAnalytics.h"

#include "platform/store/UtcTimestamp.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

namespace scurry {

namespace {

nlohmann::json Event(std::string_view name, std::string level) {
    return {{"time", IsoUtcTimestamp(std::chrono::system_clock::now())},
            {"event", name},
            {"level", std::move(level)}};
}

// A float widened to double prints as 0.10000000149011612; going through its shortest decimal
// form writes the 0.1 the game meant.
nlohmann::json Score(float score) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, score).ptr;
    double shortest = 0;
    std::from_chars(text, end, shortest);
    return shortest;
}

std::string ToLine(const nlohmann::json& event) {
    // Level texts come from the game, but a stray byte must not stop the line from being written.
    return event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
}

// One write() of the whole line with O_APPEND: two game processes never interleave their lines.
std::error_code WriteAll(const std::filesystem::path& file, const std::string& line) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return {errno, std::generic_category()};
    std::error_code error;
    const ssize_t written = ::write(fd, line.data(), line.size());
    if (written < 0)
        error = {errno, std::generic_category()};
    else if (static_cast<size_t>(written) != line.size())
        error = std::make_error_code(std::errc::no_space_on_device);
    if (::close(fd) != 0 && !error) error = {errno, std::generic_category()};
    return error;
}

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path folder, WarningSink warnings)
    : file(std::move(folder) / "analytics.jsonl"), warn(std::move(warnings)) {}

void JsonLinesAnalytics::LevelStarted(std::string level) {
    Append(ToLine(Event("level_started", std::move(level))));
}

void JsonLinesAnalytics::LevelFinished(bool success, float score, std::string level) {
    nlohmann::json event = Event("level_finished", std::move(level));
    event["success"] = success;
    event["score"] = Score(score);
    Append(ToLine(event));
}

void JsonLinesAnalytics::Append(const std::string& line) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (!error) error = WriteAll(file, line);
    if (!error || warned) return;
    warned = true;
    warn("analytics: cannot write '" + file.string() + "' (" + error.message() +
         "); events are dropped until it can");
}

}  // namespace scurry
