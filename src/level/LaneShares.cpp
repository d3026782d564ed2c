#include "level/LaneShares.h"

namespace scurry {

LaneShares SharesOf(const ProgressionData& row, bool trainAllowed, bool boatAllowed) {
    LaneShares shares;
    // In float arithmetic and truncated: a chance a hair under a hundredth loses that entry.
    shares.boat = boatAllowed ? static_cast<int>(row.boatChance * 100.0f) : 0;
    shares.train = trainAllowed ? static_cast<int>(row.trainChance * 100.0f) : 0;
    shares.common = 100 - shares.train - shares.boat;
    return shares;
}

}  // namespace scurry
