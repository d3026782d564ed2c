// An action asset: action maps and control schemes loaded from their JSON text, fed by one
// InputSystem.
#pragma once

#include "platform/input/InputActionMap.h"
#include "platform/input/InputAssetReader.h"
#include "platform/input/InputBinding.h"
#include "platform/input/InputControl.h"
#include "platform/input/InputControlScheme.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scurry {

class InputSystem;

class InputActionAsset {
  public:
    /// Reads the asset's JSON text (see InputAssetReader.h) and attaches it to `system`.
    /// Throws InputAssetError naming the first fault. Its maps start disabled.
    static std::unique_ptr<InputActionAsset> FromJson(std::string_view text, InputSystem& system);

    /// Builds an asset from a definition already read and attaches it to `system`. If the system
    /// goes first, the asset stays valid but its actions read zero and report nothing.
    InputActionAsset(InputActionAssetDefinition definition, InputSystem& system);
    ~InputActionAsset();
    InputActionAsset(const InputActionAsset&) = delete;
    InputActionAsset& operator=(const InputActionAsset&) = delete;

    const std::string& Name() const { return name; }
    /// In the order of the file; the maps never move.
    std::deque<InputActionMap>& Maps() { return maps; }
    const std::deque<InputActionMap>& Maps() const { return maps; }
    const std::vector<InputControlScheme>& ControlSchemes() const { return controlSchemes; }

    /// Throws InputAssetError naming the map when there is none of that name.
    InputActionMap& FindActionMap(std::string_view mapName);
    /// Null when there is no such map.
    InputActionMap* TryFindActionMap(std::string_view mapName);
    /// Index in ControlSchemes(), or −1 when there is no such scheme.
    int FindControlSchemeIndex(std::string_view schemeName) const;
    /// Throws InputAssetError naming the scheme when there is none of that name.
    const InputControlScheme& FindControlScheme(std::string_view schemeName) const;

    /// Every action of every map, in the order of the file. The pointers live as long as the asset.
    std::vector<InputAction*> Actions();
    /// Whether the action belongs to one of this asset's maps.
    bool Contains(const InputAction& action) const;

    /// Enables or disables every map.
    void Enable();
    void Disable();

    /// When set, only bindings in one of these groups (separated by ';') are active.
    const std::optional<std::string>& BindingMask() const { return bindingMask; }
    void SetBindingMask(std::optional<std::string> groups);
    /// When set, only bindings to these devices are active.
    const std::optional<std::vector<InputDevice>>& Devices() const { return devices; }
    void SetDevices(std::optional<std::vector<InputDevice>> deviceList);

  private:
    friend class InputSystem;
    friend class InputAction;

    bool IsBindingActive(const InputBinding& binding) const;
    InputValue ReadControl(InputControl control) const;
    void Refresh(double time);
    void RestartMaps();

    std::string name;
    std::deque<InputActionMap> maps;
    std::vector<InputControlScheme> controlSchemes;
    std::optional<std::string> bindingMask;
    std::optional<std::vector<InputDevice>> devices;
    InputSystem* system;
};

}  // namespace scurry
