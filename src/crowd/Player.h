// The crowd controller: its members, its activation and its fever.
#pragma once

#include "crowd/Character.h"
#include "platform/core/Component.h"

#include <vector>

namespace scurry {

class Player : public Behaviour {
    SCURRY_COMPONENT(Player)

  public:
    /// The living members, in order of creation.
    std::vector<Ref<Character>> crowd;
    bool feverOn = false;

    /// The crowd starts to move with the player's finger.
    void Activate();
    /// Ends fever mode at once.
    void FeverEnd();
    /// Called by the level generator once the crowd stands in its spawn zone.
    void Initialisation();
    /// The crowd reached the last checkpoint.
    void ReachOtherSide();
};

}  // namespace scurry
