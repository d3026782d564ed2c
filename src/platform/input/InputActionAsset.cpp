/*
 * Owns the maps and control schemes of one input asset and connects them to an InputSystem. A
 * refresh passes from here to the enabled maps, whose actions call back through IsBindingActive
 * and ReadControl to learn which controls count and what they read. The binding mask and device
 * list apply across the whole asset, so changing either restarts its maps.
 */
#include "platform/input/InputActionAsset.h"

#include "platform/input/InputAssetError.h"
#include "platform/input/InputSystem.h"

#include <algorithm>

namespace scurry {

std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(std::string_view text,
                                                             InputSystem& system) {
    return std::make_unique<InputActionAsset>(ReadInputAsset(text), system);
}

InputActionAsset::InputActionAsset(InputActionAssetDefinition definition, InputSystem& inputSystem)
    : name(std::move(definition.name)),
      controlSchemes(std::move(definition.controlSchemes)),
      system(&inputSystem) {
    for (InputActionMapDefinition& map : definition.maps)
        maps.emplace_back(*this, std::move(map));
    // Attached last, once the maps exist. If building a map throws, the destructor does not run,
    // so an earlier attach would never be undone.
    inputSystem.Attach(*this);
}

InputActionAsset::~InputActionAsset() {
    if (system) system->Detach(*this);
}

InputActionMap& InputActionAsset::FindActionMap(std::string_view mapName) {
    InputActionMap* map = TryFindActionMap(mapName);
    if (!map) {
        throw InputAssetError("no action map named \"" + std::string(mapName) +
                              "\" in input asset \"" + name + "\"");
    }
    return *map;
}

InputActionMap* InputActionAsset::TryFindActionMap(std::string_view mapName) {
    for (InputActionMap& map : maps) {
        if (map.Name() == mapName) return &map;
    }
    return nullptr;
}

int InputActionAsset::FindControlSchemeIndex(std::string_view schemeName) const {
    for (std::size_t i = 0; i < controlSchemes.size(); ++i) {
        if (controlSchemes[i].name == schemeName) return static_cast<int>(i);
    }
    return -1;
}

const InputControlScheme& InputActionAsset::FindControlScheme(std::string_view schemeName) const {
    const int index = FindControlSchemeIndex(schemeName);
    if (index < 0) {
        throw InputAssetError("no control scheme named \"" + std::string(schemeName) +
                              "\" in input asset \"" + name + "\"");
    }
    return controlSchemes[static_cast<std::size_t>(index)];
}

std::vector<InputAction*> InputActionAsset::Actions() {
    std::vector<InputAction*> all;
    for (InputActionMap& map : maps) {
        for (InputAction& action : map.Actions())
            all.push_back(&action);
    }
    return all;
}

bool InputActionAsset::Contains(const InputAction& action) const {
    // Compared by address, so an action of another asset loaded from the same text does not count.
    return &action.Map().Asset() == this;
}

void InputActionAsset::Enable() {
    for (InputActionMap& map : maps)
        map.Enable();
}

void InputActionAsset::Disable() {
    for (InputActionMap& map : maps)
        map.Disable();
}

void InputActionAsset::SetBindingMask(std::optional<std::string> groups) {
    bindingMask = std::move(groups);
    // Gives the enabled maps a new baseline under the new mask, so that switching bindings is not
    // itself taken for a change of value.
    RestartMaps();
}

void InputActionAsset::SetDevices(std::optional<std::vector<InputDevice>> deviceList) {
    devices = std::move(deviceList);
    RestartMaps();
}

// A binding must pass both filters, and an unset filter admits everything. An empty device list is
// still set, so it turns every binding off.
bool InputActionAsset::IsBindingActive(const InputBinding& binding) const {
    if (bindingMask && !binding.InAnyGroup(*bindingMask)) return false;
    return !devices || std::ranges::find(*devices, DeviceOf(binding.control)) != devices->end();
}

InputValue InputActionAsset::ReadControl(InputControl control) const {
    return system ? system->ReadControl(control) : InputValue{};
}

void InputActionAsset::Refresh(double time) {
    for (InputActionMap& map : maps) {
        // Tested as the loop reaches each map, so one disabled by a handler of an earlier map in
        // this pass is skipped.
        if (map.Enabled()) map.Refresh(time);
    }
}

void InputActionAsset::RestartMaps() {
    for (InputActionMap& map : maps)
        map.Restart();
}

}  // namespace scurry
