// The end-of-level bus that the survivors board.
#pragma once

#include "crowd/Character.h"
#include "platform/core/Component.h"

#include <vector>

namespace scurry {

class EndManager : public Behaviour {
    SCURRY_COMPONENT(EndManager)

  public:
    /// Members on board; −1 before the first reset.
    int numberArrived = -1;

    /// Re-lays the seats and empties the bus.
    void Initialiation();
    /// The survivors run to the bus.
    void LaunchEndAnimation(const std::vector<Ref<Character>>& crowd);
    void CharacterArriveOnBus();
};

}  // namespace scurry
