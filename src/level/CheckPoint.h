// A checkpoint row of the level: where a section of the crossing ends.
#pragma once

#include "platform/core/Component.h"

namespace scurry {

class CheckPoint : public Behaviour {
    SCURRY_COMPONENT(CheckPoint)
};

}  // namespace scurry
