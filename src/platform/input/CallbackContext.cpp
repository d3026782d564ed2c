/*
 * Judges a press by the value captured at the phase change.
 */
#include "platform/input/CallbackContext.h"

#include "platform/input/InputAction.h"

namespace scurry {

bool CallbackContext::ReadValueAsButton() const {
    return value.Magnitude() >= action->PressPoint();
}

}  // namespace scurry
