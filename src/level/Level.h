// The level generator. Lays out a level under the game manager's `trash` at every reset.
#pragma once

#include "level/CheckPoint.h"
#include "platform/core/Component.h"

#include <vector>

namespace scurry {

class Level : public Behaviour {
    SCURRY_COMPONENT(Level)

  public:
    /// Width of the whole crossing along X, world units; the lose score divides by it.
    float currentRoadWidth = 0;
    /// The level's checkpoints in order of increasing x, one per section.
    std::vector<Ref<CheckPoint>> allCheckpoints;

    void Fields(FieldVisitor& f) override;

    /// Builds a new level: for now the crowd controller, placed at the start of the crossing.
    void CreateRoad();
};

}  // namespace scurry
