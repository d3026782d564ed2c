/*
 * Routes clicks and submits through one interactability check before invoking onClick.
 */
#include "platform/ui/Button.h"

namespace scurry {

void Button::OnPointerClick(const PointerEventData&) {
    Press();
}

void Button::OnSubmit() {
    Press();
}

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace scurry
