/*
 * Binds a difficulty row's numbers to their field names and checks those that could break a level:
 * the checkpoint count and the boat and train chances. Validate and LaneChancesAreProbabilities
 * share one probability test, so they agree on which chances are usable.
 */
#include "level/ProgressionData.h"

#include <utility>

namespace scurry {

void ProgressionData::Fields(FieldVisitor& f) {
    f("level", level);
    f("checkPointNumber", checkPointNumber);
    f("terrePleinChance", terrePleinChance);
    f("boatChance", boatChance);
    f("trainChance", trainChance);
    f("multiChanceAppear", multiChanceAppear);
    f("minRoadNumber", minRoadNumber);
    f("maxRoadNumber", maxRoadNumber);
    f("minCarPerRoad", minCarPerRoad);
    f("maxCarPerRoad", maxCarPerRoad);
    f("minRoadSpeed", minRoadSpeed);
    f("maxRoadSpeed", maxRoadSpeed);
}

namespace {

bool IsProbability(float chance) {
    // NaN fails both comparisons, so it is refused like a value outside [0, 1].
    return chance >= 0 && chance <= 1;
}

}  // namespace

bool ProgressionData::LaneChancesAreProbabilities() const {
    return IsProbability(boatChance) && IsProbability(trainChance);
}

void ProgressionData::Validate(Faults& faults) const {
    if (checkPointNumber < 1)
        faults.At("checkPointNumber")
            .Error("must be at least 1: a level without checkpoints can never be won");
    // Their hundredths become entry counts of the lane chance table.
    for (const auto& [field, chance] :
         {std::pair{"boatChance", boatChance}, {"trainChance", trainChance}})
        if (!IsProbability(chance)) faults.At(field).Error("must be a probability from 0 to 1");
    // Each chance can pass alone while the sum does not: 0.6 and 0.5 make 1.1, which only warns.
    if (boatChance + trainChance > 1)
        faults.At("boatChance")
            .Warning(
                "boatChance + trainChance is above 1: no lane of this row carries cars or bikes");
}

}  // namespace scurry
