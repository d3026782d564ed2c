/*
 * Turns the polled state of an action's bindings into started, performed and canceled callbacks.
 * Refresh compares the current value with the last one seen and passes a difference to the handler
 * chosen by interaction and type, which moves the phase and fires. Begin sets the baseline for
 * that comparison, so it has to run when the map is enabled and when the active bindings change.
 */
#include "platform/input/InputAction.h"

#include "platform/input/InputActionAsset.h"
#include "platform/input/InputActionMap.h"

namespace scurry {

InputAction::InputAction(InputActionMap& ownerMap, InputActionDefinition definition)
    : map(&ownerMap),
      name(std::move(definition.name)),
      id(std::move(definition.id)),
      type(definition.type),
      expectedControlType(std::move(definition.expectedControlType)),
      interactions(std::move(definition.interactions)),
      interaction(definition.interaction),
      initialStateCheck(definition.initialStateCheck),
      bindings(std::move(definition.bindings)) {}

bool InputAction::Enabled() const {
    return map->Enabled();
}

InputActionPhase InputAction::Phase() const {
    return Enabled() ? phase : InputActionPhase::Disabled;
}

bool InputAction::IsPressed() const {
    return CurrentValue().Magnitude() >= PressPoint();
}

// The map must already be marked enabled, as CurrentValue returns zero otherwise and a control
// held at that moment would later be reported as a change.
void InputAction::Begin() {
    phase = InputActionPhase::Waiting;
    // Starting from rest makes the next refresh report whatever is already actuated.
    lastValue = initialStateCheck ? InputValue{} : CurrentValue();
    // A button held at enable counts as already pressed, so its release finds the phase still
    // Waiting and fires nothing.
    actuated = lastValue.Magnitude() >= PressPoint();
}

void InputAction::End() {
    phase = InputActionPhase::Waiting;
    lastValue = {};
    actuated = false;
}

void InputAction::Refresh(double time) {
    if (!Enabled()) return;
    const InputValue value = CurrentValue();
    if (value != lastValue) {
        // Stored before any handler runs: Fire puts lastValue in the context, and a handler that
        // disables the map resets it through End.
        lastValue = value;
        OnChange(value, time);
    }
    // Tested on every refresh, because a held control stops changing. With a duration of 0.3 and a
    // press at 10.0, an update at 10.4 cancels.
    const bool tapTimedOut = interaction.kind == InputInteraction::Kind::Tap &&
                             phase == InputActionPhase::Started &&
                             time - tapStart > interaction.duration;
    if (tapTimedOut) {
        phase = InputActionPhase::Waiting;
        Fire(canceled, InputActionPhase::Canceled, time);
    }
}

InputValue InputAction::CurrentValue() const {
    if (!Enabled()) return {};
    const InputActionAsset& asset = map->Asset();
    InputValue best;
    bool found = false;
    for (const InputBinding& binding : bindings) {
        if (!asset.IsBindingActive(binding)) continue;
        const InputValue value = asset.ReadControl(binding.control);
        // The strict comparison keeps the earlier binding on a tie.
        if (!found || value.Magnitude() > best.Magnitude()) best = value;
        found = true;
    }
    return best;
}

void InputAction::OnChange(const InputValue& value, double time) {
    // The interaction is tested before the type, so a Value action with a Tap behaves as a tap.
    if (interaction.kind == InputInteraction::Kind::Tap) {
        OnTap(value.Magnitude() >= PressPoint(), time);
    } else if (interaction.kind == InputInteraction::Kind::Press ||
               type == InputActionType::Button) {
        OnButton(value.Magnitude() >= PressPoint(), time);
    } else if (type == InputActionType::Value) {
        OnValue(value, time);
    } else {
        phase = InputActionPhase::Performed;
        Fire(performed, InputActionPhase::Performed, time);
    }
}

void InputAction::OnButton(bool pressed, double time) {
    // An analog control moving from 0.6 to 0.8 with a press point of 0.5 changes value but stays
    // pressed, so it stops here.
    if (pressed == actuated) return;
    actuated = pressed;
    if (pressed) {
        phase = InputActionPhase::Started;
        Fire(started, InputActionPhase::Started, time);
        phase = InputActionPhase::Performed;
        Fire(performed, InputActionPhase::Performed, time);
    } else if (phase != InputActionPhase::Waiting) {
        phase = InputActionPhase::Waiting;
        Fire(canceled, InputActionPhase::Canceled, time);
    }
}

void InputAction::OnTap(bool pressed, double time) {
    if (pressed == actuated) return;
    actuated = pressed;
    if (pressed) {
        phase = InputActionPhase::Started;
        tapStart = time;
        Fire(started, InputActionPhase::Started, time);
    } else if (phase == InputActionPhase::Started) {
        phase = InputActionPhase::Waiting;
        // A release may arrive before a refresh has noticed the timeout. With a duration of 0.3, a
        // hold of 0.2 performs and one of 0.5 cancels.
        if (time - tapStart <= interaction.duration) {
            Fire(performed, InputActionPhase::Performed, time);
        } else {
            Fire(canceled, InputActionPhase::Canceled, time);
        }
    }
}

// Values of 0.4, 0.7 and 0 in turn fire started and performed, then performed, then canceled.
void InputAction::OnValue(const InputValue& value, double time) {
    if (value.Magnitude() == 0.0f) {
        if (phase == InputActionPhase::Waiting) return;
        phase = InputActionPhase::Waiting;
        Fire(canceled, InputActionPhase::Canceled, time);
        return;
    }
    if (phase == InputActionPhase::Waiting) {
        phase = InputActionPhase::Started;
        Fire(started, InputActionPhase::Started, time);
    }
    phase = InputActionPhase::Performed;
    Fire(performed, InputActionPhase::Performed, time);
}

// `reported` can differ from the phase field: a tap reports Performed when the field is already
// back at Waiting.
void InputAction::Fire(ActionEvent& event, InputActionPhase reported, double time) {
    // A handler of an earlier phase may have disabled the map.
    if (!Enabled()) return;
    event.Raise(CallbackContext(*this, reported, lastValue, time));
}

}  // namespace scurry
