// What an action's callback is told about the phase change it is called for.
#pragma once

#include "platform/input/InputControl.h"

namespace scurry {

class InputAction;

enum class InputActionPhase {
    Disabled,  ///< the action's map is disabled
    Waiting,   ///< enabled, nothing in progress
    Started,
    Performed,
    Canceled,
};

/// Valid for the duration of the callback it is passed to.
class CallbackContext {
  public:
    CallbackContext(InputAction& firedAction, InputActionPhase actionPhase, InputValue actionValue,
                    double eventTime)
        : action(&firedAction), phase(actionPhase), value(actionValue), time(eventTime) {}

    /// Started, Performed or Canceled.
    InputActionPhase Phase() const { return phase; }
    InputAction& Action() const { return *action; }
    /// The real time, in seconds, of the update that delivered the change.
    double Time() const { return time; }

    /// The action's value when the change happened.
    template <InputValueType T>
    T ReadValue() const {
        return value.As<T>();
    }
    /// Whether that value reaches the action's press point.
    bool ReadValueAsButton() const;

  private:
    InputAction* action;
    InputActionPhase phase;
    InputValue value;
    double time;
};

}  // namespace scurry
