// One member of the crowd.
#pragma once

#include "platform/core/Component.h"

namespace scurry {

class Character : public Behaviour {
    SCURRY_COMPONENT(Character)

  public:
    /// Index of the formation slot the member steers to.
    int positionID = 0;
};

}  // namespace scurry
