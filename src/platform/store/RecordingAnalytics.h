// An analytics sink that keeps every event, for tests to read back.
#pragma once

#include "platform/store/AnalyticsSink.h"

#include <utility>
#include <vector>

namespace scurry {

struct AnalyticsEvent {
    enum class Kind { LevelStarted, LevelFinished };

    Kind kind = Kind::LevelStarted;
    bool success = false;  // LevelFinished only
    float score = 0;       // LevelFinished only
    std::string level;

    bool operator==(const AnalyticsEvent&) const = default;
};

class RecordingAnalytics final : public AnalyticsSink {
  public:
    void LevelStarted(std::string level) override {
        events.push_back({AnalyticsEvent::Kind::LevelStarted, false, 0, std::move(level)});
    }
    void LevelFinished(bool success, float score, std::string level) override {
        events.push_back({AnalyticsEvent::Kind::LevelFinished, success, score, std::move(level)});
    }

    /// Every event so far, oldest first.
    std::vector<AnalyticsEvent> events;
};

}  // namespace scurry
