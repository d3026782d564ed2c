// The game's input action map, as a typed wrapper around the action asset built from the text
// embedded here: one map "Player" with TapButton, MainInputDown, Direction and Delta, and the
// control schemes "Gamepad" and "Mouse&Keyboard".
#pragma once

#include "input/PlayerActions.h"
#include "platform/input/ActionEvent.h"
#include "platform/input/InputActionAsset.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace scurry {

class InputSystem;

class InputControls {
  public:
    /// The asset's text, as the input system reads it.
    static const char* const kAssetText;

    /// Builds the asset on `system`; throws InputAssetError if a map or action is missing.
    explicit InputControls(InputSystem& system);
    /// On the current world's input system.
    InputControls();
    ~InputControls();
    InputControls(const InputControls&) = delete;
    InputControls& operator=(const InputControls&) = delete;

    InputActionAsset& asset() const { return *m_Asset; }
    void Dispose();

    const std::optional<std::string>& bindingMask() const { return m_Asset->BindingMask(); }
    void SetBindingMask(std::optional<std::string> mask) {
        m_Asset->SetBindingMask(std::move(mask));
    }
    const std::optional<std::vector<InputDevice>>& devices() const { return m_Asset->Devices(); }
    void SetDevices(std::optional<std::vector<InputDevice>> list) {
        m_Asset->SetDevices(std::move(list));
    }
    const std::vector<InputControlScheme>& controlSchemes() const {
        return m_Asset->ControlSchemes();
    }
    bool Contains(const InputAction& action) const { return m_Asset->Contains(action); }
    std::vector<InputAction*> Actions() const { return m_Asset->Actions(); }
    void Enable() { m_Asset->Enable(); }
    void Disable() { m_Asset->Disable(); }

    PlayerActions Player() { return PlayerActions(*this); }
    const InputControlScheme& GamepadScheme();
    const InputControlScheme& MouseKeyboardScheme();

  private:
    friend class PlayerActions;

    std::unique_ptr<InputActionAsset> m_Asset;
    InputActionMap* m_Player;
    IPlayerActions* m_PlayerActionsCallbackInterface = nullptr;
    std::vector<std::pair<ActionEvent*, CallbackToken>> m_PlayerCallbackTokens;
    InputAction* m_Player_TapButton;
    InputAction* m_Player_MainInputDown;
    InputAction* m_Player_Direction;
    InputAction* m_Player_Delta;
    int m_GamepadSchemeIndex = -1;
    int m_MouseKeyboardSchemeIndex = -1;
};

}  // namespace scurry
