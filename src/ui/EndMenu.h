// What the win and lose screens share: one continue button that resets for a new game.
#pragma once

#include "platform/ui/Button.h"
#include "ui/MenuScript.h"

namespace scurry {

class EndMenu : public MenuScript {
  public:
    void Fields(FieldVisitor& f) override;
    void Awake() override;

    void Next();
    /// Wires the continue button; creation does it.
    void SetListener();

  private:
    Ref<Button> continueBtn;
};

}  // namespace scurry
