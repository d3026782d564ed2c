// One action of a map: its bindings, its phase, and the callbacks of its phase changes.
//
// Phases, all delivered during InputSystem::Update:
// - "Tap": started at the press; performed at a release no later than `duration` after it;
//   canceled at the first update past `duration` while still held, and then the release reports
//   nothing. A long press never performs.
// - "Press", and a Button action without interactions: started then performed at the press,
//   canceled at the release.
// - A Value action: started at its first change to a non-zero value, performed at that change and
//   at every later one, canceled when it returns to zero.
// - A PassThrough action: performed at every change, zero included.
// A control is pressed when its actuation reaches the press point (0.5 unless the interaction
// says otherwise). With several bindings the action follows the one whose control has the largest
// magnitude; on a tie the first in the file. Enabling a map reports nothing for controls already
// actuated, unless the action asks for an initial state check, which then reports them at the
// next update. Disabling a map, or changing which bindings are active, drops the actions' phases
// without callbacks.
#pragma once

#include "platform/input/ActionEvent.h"
#include "platform/input/CallbackContext.h"
#include "platform/input/InputAssetReader.h"
#include "platform/input/InputBinding.h"
#include "platform/input/InputControl.h"
#include "platform/input/InputInteraction.h"

#include <string>
#include <vector>

namespace scurry {

class InputActionMap;

class InputAction {
  public:
    /// Built by its map; lives as long as the asset.
    InputAction(InputActionMap& map, InputActionDefinition definition);
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& Name() const { return name; }
    const std::string& Id() const { return id; }
    InputActionType Type() const { return type; }
    const std::string& ExpectedControlType() const { return expectedControlType; }
    /// As written in the asset, e.g. "Tap(duration=0.3)".
    const std::string& Interactions() const { return interactions; }
    const std::vector<InputBinding>& Bindings() const { return bindings; }
    InputActionMap& Map() const { return *map; }

    /// Whether its map is enabled.
    bool Enabled() const;
    InputActionPhase Phase() const;
    /// The actuation at or above which a control counts as pressed.
    float PressPoint() const { return interaction.pressPoint; }

    /// The current value of its controls; zero while disabled.
    template <InputValueType T>
    T ReadValue() const {
        return CurrentValue().As<T>();
    }
    /// Whether the current value reaches the press point.
    bool IsPressed() const;

    // Handlers are called with a context valid for the call. Do not destroy the asset from one.
    ActionEvent started;
    ActionEvent performed;
    ActionEvent canceled;

  private:
    friend class InputActionMap;

    /// Takes the current state of the controls as the starting point (called on enable).
    void Begin();
    /// Forgets the phase without callbacks (called on disable).
    void End();
    /// Reports what changed since the last refresh, and taps that timed out, at `time`.
    void Refresh(double time);

    InputValue CurrentValue() const;
    void OnChange(const InputValue& value, double time);
    void OnButton(bool pressed, double time);
    void OnTap(bool pressed, double time);
    void OnValue(const InputValue& value, double time);
    void Fire(ActionEvent& event, InputActionPhase reported, double time);

    InputActionMap* map;
    std::string name;
    std::string id;
    InputActionType type;
    std::string expectedControlType;
    std::string interactions;
    InputInteraction interaction;
    bool initialStateCheck;
    std::vector<InputBinding> bindings;

    InputActionPhase phase = InputActionPhase::Waiting;
    InputValue lastValue;
    bool actuated = false;
    double tapStart = 0.0;
};

}  // namespace scurry
