/*
 * Connects three buttons to the show, hide and idle replays of one animated element.
 */
#include "ui/MagicUiDemo.h"

namespace scurry {

void MagicUiDemo::Fields(FieldVisitor& f) {
    Behaviour::Fields(f);
    f("SceneButtons", SceneButtons);
    f("DemoUiElement", DemoUiElement, Required);
}

void MagicUiDemo::Validate(CheckReport& report) const {
    if (SceneButtons.size() < 3)
        report.Error("SceneButtons", "needs three buttons: show, hide and idle");
}

void MagicUiDemo::Start() {
    Ref<MagicUIElement> element = DemoUiElement;
    // The listeners hold their own reference to the element, not to this demo. The positions 0 to
    // 2 rely on the minimum that Validate checks.
    SceneButtons[0]->onClick.AddListener([element] { element->ShowAll(); });
    SceneButtons[1]->onClick.AddListener([element] { element->HideAll(); });
    SceneButtons[2]->onClick.AddListener([element] { element->IdleAll(); });
}

}  // namespace scurry
