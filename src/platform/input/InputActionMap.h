// A named set of actions that are enabled and disabled together.
#pragma once

#include "platform/input/InputAction.h"
#include "platform/input/InputAssetReader.h"

#include <deque>
#include <string>
#include <string_view>

namespace scurry {

class InputActionAsset;

class InputActionMap {
  public:
    /// Built by its asset; lives as long as the asset. Starts disabled.
    InputActionMap(InputActionAsset& asset, InputActionMapDefinition definition);
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& Name() const { return name; }
    const std::string& Id() const { return id; }
    InputActionAsset& Asset() const { return *asset; }
    /// In the order of the file; the actions never move.
    std::deque<InputAction>& Actions() { return actions; }
    const std::deque<InputAction>& Actions() const { return actions; }

    /// Throws InputAssetError naming the action and this map when there is no such action.
    InputAction& FindAction(std::string_view actionName);
    /// Null when there is no such action.
    InputAction* TryFindAction(std::string_view actionName);

    /// Enabling while a control is already actuated reports nothing for it (see InputAction).
    void Enable();
    /// Drops the phases of its actions without callbacks; nothing is delivered until re-enabled.
    void Disable();
    bool Enabled() const { return enabled; }

  private:
    friend class InputActionAsset;

    void Refresh(double time);
    /// Starts the enabled actions afresh, after the active bindings changed.
    void Restart();

    InputActionAsset* asset;
    std::string name;
    std::string id;
    std::deque<InputAction> actions;
    bool enabled = false;
};

}  // namespace scurry
