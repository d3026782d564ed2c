// The checks that need more than one record: what the difficulty rows can draw against the lane
// kinds that would be built, and the templates the generator instantiates. Each finds data that
// would stop generation halfway (a missing template or kind) or make it spin forever.
#pragma once

#include "platform/core/ComponentRegistry.h"

namespace scurry {

class GameManager;
class PrefAndConst;

/// Every lane kind a difficulty row can draw is set and can be built, and no row can leave only
/// noMulti kinds to follow a noMulti road. Reported under `allProgression`.
void CheckLaneDraws(const GameManager& game, CheckReport& report);

/// The templates the generator instantiates are set and carry the component it uses.
void CheckLevelTemplates(const PrefAndConst& prefs, CheckReport& report);

}  // namespace scurry
