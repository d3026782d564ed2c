/*
 * Writes analytics events into a temporary folder and reads the resulting file back as text and as
 * JSON. The sink appends one object per line to analytics.jsonl, and problems go to a warning
 * callback that the fixture collects, so a test can check both what was stored and what was
 * reported. The cases cover normal events, a folder that has to be created, unusual scores,
 * invalid text and a path that cannot be written.
 */
#include "platform/store/JsonLinesAnalytics.h"

#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace scurry {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// The newline that ends the file does not produce an extra empty line, so the number of lines
// equals the number of events.
std::vector<std::string> Lines(const fs::path& file) {
    std::istringstream in(ReadFile(file));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Whether text has the shape of pattern, where each '9' stands for any digit.
bool HasShape(const std::string& text, const std::string& pattern) {
    // Equal lengths make it valid to index both strings with the same `i` below.
    if (text.size() != pattern.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        // The cast is needed because isdigit is undefined for negative values, which a plain char
        // can hold.
        const bool ok = pattern[i] == '9' ? std::isdigit(static_cast<unsigned char>(text[i]))
                                          : text[i] == pattern[i];
        if (!ok) return false;
    }
    return true;
}

// Parsing stops after the seconds, so a fraction such as ".450Z" is dropped. timegm then reads the
// fields as UTC; mktime would apply the local time zone.
std::chrono::system_clock::time_point ParseUtc(const std::string& text) {
    std::tm utc{};
    strptime(text.c_str(), "%Y-%m-%dT%H:%M:%S", &utc);
    return std::chrono::system_clock::from_time_t(timegm(&utc));
}

class JsonLinesAnalyticsTest : public testing::Test {
  protected:
    // The callback captures the fixture, so a sink must not outlive the test. Each line is copied
    // into a string because a string_view does not own its text.
    JsonLinesAnalytics Sink(const fs::path& folder) {
        return JsonLinesAnalytics(folder,
                                  [this](std::string_view line) { warnings.emplace_back(line); });
    }

    TempDir dir;
    std::vector<std::string> warnings;
};

TEST_F(JsonLinesAnalyticsTest, EventsAreAppendedAsOneJsonObjectPerLine) {
    WriteFile(dir.path / "analytics.jsonl", "{\"event\":\"from an earlier session\"}\n");
    // Rounded down to match ParseUtc: an event at 12.450 parses as 12.000 and would seem to come
    // before a start at 12.400.
    const auto before = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    auto sink = Sink(dir.path);
    sink.LevelStarted("7");
    sink.LevelFinished(false, 0.25f, "7");
    sink.LevelFinished(true, 12.0f, "8");
    const auto after = std::chrono::system_clock::now();

    // The sink is still alive here, so events must reach the file as they happen and not when the
    // sink is destroyed.
    const auto lines = Lines(dir.path / "analytics.jsonl");
    ASSERT_THAT(lines, SizeIs(4));
    EXPECT_EQ(json::parse(lines[0])["event"], "from an earlier session");
    const json started = json::parse(lines[1]);
    const json lost = json::parse(lines[2]);
    const json won = json::parse(lines[3]);
    // The time is copied from the event itself, so it always matches and the comparison is about
    // the exact set of the other fields. An extra or missing key fails.
    EXPECT_EQ(started,
              (json{{"time", started["time"]}, {"event", "level_started"}, {"level", "7"}}));
    EXPECT_EQ(lost, (json{{"time", lost["time"]},
                          {"event", "level_finished"},
                          {"success", false},
                          {"score", 0.25},
                          {"level", "7"}}));
    EXPECT_EQ(won["success"], true);
    EXPECT_EQ(won["score"], 12.0);
    EXPECT_EQ(won["level"], "8");

    for (const json& event : {started, lost, won}) {
        const std::string time = event["time"];
        EXPECT_TRUE(HasShape(time, "9999-99-99T99:99:99.999Z")) << time;
        EXPECT_GE(ParseUtc(time), before);
        EXPECT_LE(ParseUtc(time), after);
    }
    EXPECT_THAT(warnings, IsEmpty());
}

TEST_F(JsonLinesAnalyticsTest, MissingFolderIsCreated) {
    const fs::path folder = dir.path / "a" / "b";
    Sink(folder).LevelStarted("1");
    EXPECT_THAT(Lines(folder / "analytics.jsonl"), SizeIs(1));
    EXPECT_THAT(warnings, IsEmpty());
}

struct ScoreCase {
    float score;
    json expected;
};

// Reuses the folder and the warning list and adds a score parameter, so each case starts with a
// new file.
class JsonLinesAnalyticsScoreTest : public JsonLinesAnalyticsTest,
                                    public testing::WithParamInterface<ScoreCase> {};

TEST_P(JsonLinesAnalyticsScoreTest, ScoreIsWrittenAsTheShortestNumberOrNull) {
    Sink(dir.path).LevelFinished(false, GetParam().score, "3");
    const auto lines = Lines(dir.path / "analytics.jsonl");
    ASSERT_THAT(lines, SizeIs(1));
    // Widening 0.1f to double gives 0.100000001490116, which differs from 0.1. The comparison
    // therefore passes only if the float was written in its short form.
    EXPECT_EQ(json::parse(lines[0])["score"], GetParam().expected) << lines[0];
    // The raw text is checked as well, so that 30 keeps its decimal part and appears as 30.0.
    EXPECT_THAT(lines[0], HasSubstr("\"score\":" + GetParam().expected.dump()));
}

// JSON has no notation for NaN or infinity, so both are expected as null.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonLinesAnalyticsScoreTest,
    testing::Values(ScoreCase{0.1f, 0.1}, ScoreCase{0.0f, 0.0}, ScoreCase{-1.5f, -1.5},
                    ScoreCase{30.0f, 30.0}, ScoreCase{std::nanf(""), nullptr},
                    ScoreCase{std::numeric_limits<float>::infinity(), nullptr}));

TEST_F(JsonLinesAnalyticsTest, LevelTextThatIsNotUtf8IsStillWritten) {
    // The literal is split because a hex escape takes in all hex digits that follow, and "\xff5"
    // would be read as one oversized character.
    Sink(dir.path).LevelStarted(
        "\xff"
        "5");
    const auto lines = Lines(dir.path / "analytics.jsonl");
    ASSERT_THAT(lines, SizeIs(1));
    // The invalid byte is replaced by U+FFFD, whose UTF-8 form is these three bytes, and the valid
    // "5" after it survives.
    EXPECT_EQ(json::parse(lines[0])["level"],
              "\xef\xbf\xbd"
              "5");
}

TEST_F(JsonLinesAnalyticsTest, UnwritableFolderWarnsOnceAndTheGameGoesOn) {
    // A plain file stands where a parent folder is needed, so the folder cannot be created.
    WriteFile(dir.path / "not-a-folder", "x");
    auto sink = Sink(dir.path / "not-a-folder" / "scurry");

    EXPECT_NO_THROW({
        sink.LevelStarted("1");
        sink.LevelFinished(false, 0.5f, "1");
        sink.LevelStarted("1");
    });
    // Three events fail but there is one warning, and it names the file that could not be written.
    ASSERT_THAT(warnings, SizeIs(1));
    EXPECT_THAT(warnings[0], HasSubstr(sink.File().string()));
}

}  // namespace
}  // namespace scurry
