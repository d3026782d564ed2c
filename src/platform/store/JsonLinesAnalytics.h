// Analytics kept on disk as JSON lines: the offline queue a publisher SDK would upload.
#pragma once

#include "platform/store/AnalyticsSink.h"
#include "platform/store/WarningSink.h"

#include <filesystem>

namespace scurry {

/// Appends one JSON object per event, one per line, to "analytics.jsonl" in a folder (created
/// when missing). Each line carries "time" (UTC ISO-8601 with milliseconds), "event"
/// ("level_started" or "level_finished") and "level"; finished events add "success" and
/// "score" (null when the score is not a finite number). Each line reaches the file before the
/// call returns. A folder that cannot be written warns once and events are dropped; the game
/// goes on.
class JsonLinesAnalytics final : public AnalyticsSink {
  public:
    /// warn receives the one warning, for as long as the sink lives.
    explicit JsonLinesAnalytics(std::filesystem::path folder, WarningSink warn = WarnToStderr);

    void LevelStarted(std::string level) override;
    void LevelFinished(bool success, float score, std::string level) override;

    /// The file the events go to.
    const std::filesystem::path& File() const { return file; }

  private:
    void Append(const std::string& line);

    std::filesystem::path file;
    WarningSink warn;
    bool warned = false;
};

}  // namespace scurry
