// A screen with a continue button that nothing shows yet.
#pragma once

#include "platform/ui/Button.h"
#include "ui/MenuScript.h"

namespace scurry {

class LeaderboardMenu final : public MenuScript {
    SCURRY_COMPONENT(LeaderboardMenu)

  public:
    void Fields(FieldVisitor& f) override;

  private:
    Ref<Button> continueBtn;
};

}  // namespace scurry
