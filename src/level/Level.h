// The level generator. Lays out a level under the game manager's `trash` at every reset.
#pragma once

#include "platform/core/Component.h"

namespace scurry {

class Level : public Behaviour {
    SCURRY_COMPONENT(Level)

  public:
    /// Width of the whole crossing along X, world units; the lose score divides by it.
    float currentRoadWidth = 0;

    void Fields(FieldVisitor& f) override;

    /// Builds a new level: for now the crowd controller, placed at the start of the crossing.
    void CreateRoad();
};

}  // namespace scurry
