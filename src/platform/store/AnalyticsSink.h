// The game's reports to the publisher's analytics: one call per level started or finished.
#pragma once

#include <string>

namespace scurry {

class AnalyticsSink {
  public:
    virtual ~AnalyticsSink() = default;

    /// A level began; level is its number as decimal text.
    virtual void LevelStarted(std::string level) = 0;
    /// A level ended: won or lost, the score the game reports, the level number as decimal text.
    virtual void LevelFinished(bool success, float score, std::string level) = 0;
};

}  // namespace scurry
