/*
 * Gives a widget its interaction state, shows that state as a tint on a graphic, and finds the
 * neighbour that navigation should go to. The pressed flag lives here, while the selection belongs
 * to the world's EventSystem, which calls OnSelectionChanged when it changes. Pointer events,
 * enabling and selection changes end in ApplyTint, so the look is worked out from the current
 * state rather than adjusted step by step.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

#include <limits>

namespace scurry {

void ColorBlock::Fields(FieldVisitor& f) {
    f("normalColor", normalColor);
    f("selectedColor", selectedColor);
    f("pressedColor", pressedColor);
    f("disabledColor", disabledColor);
}

void Selectable::Fields(FieldVisitor& f) {
    Behaviour::Fields(f);
    f("interactable", interactable);
    f("transition", transition);
    f("targetGraphic", targetGraphic);
    f("colors", colors);
}

void Selectable::SetInteractable(bool value) {
    interactable = value;
    // Otherwise a press cut short here would show again once the widget is interactable.
    if (!value) pressed = false;
    ApplyTint(CurrentState());
}

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled();
}

// The order of the tests is the priority: disabled hides pressed, and pressed hides selected.
SelectionState Selectable::CurrentState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pressed) return SelectionState::Pressed;
    if (IsSelected()) return SelectionState::Selected;
    return SelectionState::Normal;
}

EventSystem* Selectable::Events() const {
    Scene* scene = GetScene();
    return scene ? &EventSystem::Of(scene->GetWorld()) : nullptr;
}

void Selectable::Select() {
    if (EventSystem* events = Events()) events->SetSelectedGameObject(&GetGameObject());
}

bool Selectable::IsSelected() const {
    const EventSystem* events = Events();
    return events && events->CurrentSelectedGameObject() == &GetGameObject();
}

// Centres are in screen pixels, so widgets under different canvases can be compared.
std::optional<Vec2> Selectable::ScreenCentre() const {
    const RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) return std::nullopt;
    return rect->ScreenRect().Center();
}

Selectable* Selectable::FindSelectable(Vec2 direction) const {
    const Scene* scene = GetScene();
    const std::optional<Vec2> from = ScreenCentre();
    if (!scene || !from || direction == Vec2(0, 0)) return nullptr;
    const Vec2 way = glm::normalize(direction);
    Selectable* best = nullptr;
    float bestScore = -std::numeric_limits<float>::infinity();
    Canvas::VisitScene(*scene, [&](GameObject& object) {
        for (Selectable* other : object.GetComponents<Selectable>()) {
            const std::optional<Vec2> to = other->ScreenCentre();
            if (other == this || !other->IsInteractable() || !to) continue;
            const Vec2 offset = *to - *from;
            const float along = glm::dot(way, offset);
            // Drops what lies behind or exactly sideways. It also drops a widget with the same
            // centre, whose zero offset would make the division below 0 / 0.
            if (along <= 0) continue;
            // along / |offset|² is cos(angle) / distance: near and in line both score high.
            const float score = along / glm::dot(offset, offset);
            // Moving right, an offset of (100, 0) scores 0.01, (60, 80) at the same distance
            // 0.006, and the nearer (40, 30) wins with 0.016. On a tie the first one visited
            // stays.
            if (score > bestScore) {
                bestScore = score;
                best = other;
            }
        }
    });
    return best;
}

void Selectable::OnSelectionChanged() {
    ApplyTint(CurrentState());
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    // Set before Select, so that the tint applied on the selection change is already the pressed
    // one.
    pressed = true;
    Select();
    // Still needed after Select, which tells nobody when this object was already selected.
    ApplyTint(CurrentState());
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed = false;
    ApplyTint(CurrentState());
}

void Selectable::OnEnable() {
    ApplyTint(CurrentState());
}

void Selectable::OnDisable() {
    // The event system sends no release to a handler that is switched off, so the press has to end
    // here.
    pressed = false;
    // The state is passed outright, so the look does not depend on what IsActiveAndEnabled reports
    // during this call.
    ApplyTint(SelectionState::Disabled);
}

// An unset or destroyed target falls back to a graphic on the same object.
Graphic* Selectable::TintedGraphic() const {
    if (Graphic* graphic = targetGraphic.Get()) return graphic;
    return GetComponent<Graphic>();
}

void Selectable::ApplyTint(SelectionState state) {
    Graphic* graphic = TintedGraphic();
    if (transition != Transition::ColorTint || !graphic) return;
    switch (state) {
        case SelectionState::Normal:
            graphic->SetTint(colors.normalColor);
            break;
        case SelectionState::Selected: {
            // A selected widget looks normal until the keys or gamepad are used; the event system
            // calls back here through OnSelectionChanged when that flag flips.
            const EventSystem* events = Events();
            graphic->SetTint(events && events->ShowsSelection() ? colors.selectedColor
                                                                : colors.normalColor);
            break;
        }
        case SelectionState::Pressed:
            graphic->SetTint(colors.pressedColor);
            break;
        case SelectionState::Disabled:
            graphic->SetTint(colors.disabledColor);
            break;
    }
}

}  // namespace scurry
