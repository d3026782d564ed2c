// One member of the crowd.
#pragma once

#include "platform/core/Component.h"

namespace scurry {

class Character : public Behaviour {
    SCURRY_COMPONENT(Character)
};

}  // namespace scurry
