// How the hundred entries of a level's lane chance table split between the lane kinds, before the
// car-or-bike draw. The generator builds its table from it and the data checks read it, so both
// agree on which kinds a difficulty row can draw.
#pragma once

#include "level/ProgressionData.h"

namespace scurry {

struct LaneShares {
    /// Car or bike entries (which of the two is the game manager's choice); none when 0 or less.
    int common = 0;
    int train = 0;
    int boat = 0;
};

/// Boat and train shares are the row's chances in hundredths, truncated, when their lanes are
/// allowed; the rest of the hundred is the common share.
LaneShares SharesOf(const ProgressionData& row, bool trainAllowed, bool boatAllowed);

}  // namespace scurry
