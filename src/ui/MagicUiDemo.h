// The tween demo's three buttons: show, hide and idle of one animated element.
#pragma once

#include "platform/ui/Button.h"
#include "ui/MagicUIElement.h"

#include <vector>

namespace scurry {

class MagicUiDemo final : public Behaviour {
    SCURRY_COMPONENT(MagicUiDemo)

  public:
    /// At least three: show, hide, idle. The event category has no button.
    std::vector<Ref<Button>> SceneButtons;
    Ref<MagicUIElement> DemoUiElement;

    void Fields(FieldVisitor& f) override;
    void Validate(CheckReport& report) const;
    void Start() override;
};

}  // namespace scurry
