// One row of the difficulty table: it applies from its `level` up to, not including, the next
// row's. Chances are probabilities from 0 to 1; a draw in [0, 1] succeeds when at most the chance.
#pragma once

#include "platform/core/Fields.h"
#include "platform/data/Faults.h"

namespace scurry {

class ProgressionData final : public Asset {
  public:
    static constexpr std::string_view kTypeName = "ProgressionData";

    int level = 0;
    /// Sections, each closed by a checkpoint; the last one ends the level.
    int checkPointNumber = 0;
    float terrePleinChance = 0;
    float boatChance = 0;
    float trainChance = 0;
    float multiChanceAppear = 0;
    int minRoadNumber = 0;  ///< inclusive
    int maxRoadNumber = 0;  ///< exclusive
    int minCarPerRoad = 0;  ///< inclusive
    int maxCarPerRoad = 0;  ///< exclusive
    float minRoadSpeed = 0;
    float maxRoadSpeed = 0;  ///< inclusive

    void Fields(FieldVisitor& f);
    void Validate(Faults& faults) const;
    /// Boat and train chances are probabilities: their hundredths count entries of the lane
    /// chance table, so a value outside [0, 1] (or not a number) would overflow that count.
    bool LaneChancesAreProbabilities() const;
};

}  // namespace scurry
