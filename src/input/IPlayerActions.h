// A receiver of the "Player" map's four actions, bound through PlayerActions::SetCallbacks.
#pragma once

#include "platform/input/CallbackContext.h"

namespace scurry {

class IPlayerActions {
  public:
    virtual ~IPlayerActions() = default;
    virtual void OnTapButton(const CallbackContext& context) = 0;
    virtual void OnMainInputDown(const CallbackContext& context) = 0;
    virtual void OnDirection(const CallbackContext& context) = 0;
    virtual void OnDelta(const CallbackContext& context) = 0;
};

}  // namespace scurry
