/*
 * Builds the actions of one map and passes enabling, disabling and refreshing on to them. The
 * enabled flag is shared state: the actions read it back through their map to decide whether to
 * read controls and fire callbacks.
 */
#include "platform/input/InputActionMap.h"

#include "platform/input/InputAssetError.h"

namespace scurry {

InputActionMap::InputActionMap(InputActionAsset& ownerAsset, InputActionMapDefinition definition)
    : asset(&ownerAsset), name(std::move(definition.name)), id(std::move(definition.id)) {
    for (InputActionDefinition& action : definition.actions) {
        actions.emplace_back(*this, std::move(action));
    }
}

InputAction& InputActionMap::FindAction(std::string_view actionName) {
    InputAction* action = TryFindAction(actionName);
    if (!action) {
        throw InputAssetError("no action named \"" + std::string(actionName) +
                              "\" in action map \"" + name + "\"");
    }
    return *action;
}

InputAction* InputActionMap::TryFindAction(std::string_view actionName) {
    for (InputAction& action : actions) {
        if (action.Name() == actionName) return &action;
    }
    return nullptr;
}

void InputActionMap::Enable() {
    if (enabled) return;
    // Set before the loop because Begin reads the controls, and they read as zero while the map is
    // disabled.
    enabled = true;
    for (InputAction& action : actions)
        action.Begin();
}

void InputActionMap::Disable() {
    if (!enabled) return;
    enabled = false;
    for (InputAction& action : actions)
        action.End();
}

void InputActionMap::Refresh(double time) {
    for (InputAction& action : actions)
        action.Refresh(time);
}

void InputActionMap::Restart() {
    // A disabled map can skip this, since Enable takes a new baseline anyway.
    if (!enabled) return;
    for (InputAction& action : actions)
        action.Begin();
}

}  // namespace scurry
