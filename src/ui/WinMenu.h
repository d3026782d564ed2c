// The screen shown when a level is won.
#pragma once

#include "ui/EndMenu.h"

namespace scurry {

class WinMenu final : public EndMenu {
    SCURRY_COMPONENT(WinMenu)
};

}  // namespace scurry
