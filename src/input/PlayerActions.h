// A view of the "Player" map of an InputControls; holds nothing but its wrapper.
#pragma once

#include "input/IPlayerActions.h"
#include "platform/input/InputAction.h"
#include "platform/input/InputActionMap.h"

namespace scurry {

class InputControls;

class PlayerActions {
  public:
    explicit PlayerActions(InputControls& wrapper) : m_Wrapper(&wrapper) {}

    InputAction& TapButton() const;
    InputAction& MainInputDown() const;
    InputAction& Direction() const;
    InputAction& Delta() const;

    InputActionMap& Get() const;
    operator InputActionMap&() const { return Get(); }
    void Enable() const { Get().Enable(); }
    void Disable() const { Get().Disable(); }
    bool enabled() const { return Get().Enabled(); }

    /// Unbinds the receiver bound before, if any, then binds `receiver` (may be null) to the
    /// started, performed and canceled phases of all four actions.
    void SetCallbacks(IPlayerActions* receiver) const;

  private:
    InputControls* m_Wrapper;
};

}  // namespace scurry
