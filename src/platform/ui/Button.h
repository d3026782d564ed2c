// A pressable widget: a click (or a submit while it is selected) calls its listeners.
#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace scurry {

class Button final : public Selectable {
    SCURRY_COMPONENT(Button)

  public:
    /// Called on each click while the button is interactable.
    UiEvent<> onClick;

    void OnPointerClick(const PointerEventData& data) override;
    void OnSubmit() override;

  private:
    void Press();
};

}  // namespace scurry
