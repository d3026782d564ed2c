// The screen shown when a level is lost.
#pragma once

#include "ui/EndMenu.h"

namespace scurry {

class LoseMenu final : public EndMenu {
    SCURRY_COMPONENT(LoseMenu)
};

}  // namespace scurry
