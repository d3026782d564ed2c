// Reading an action asset's JSON text into plain definitions, checked and with every binding path
// and interaction resolved, from which InputActionAsset builds its maps and actions.
//
// The text: {"name", "maps": [{"name", "id", "actions": [{"name", "type", "id",
// "expectedControlType", "processors", "interactions", "initialStateCheck"}], "bindings": [{"name",
// "id", "path", "interactions", "processors", "groups", "action", "isComposite",
// "isPartOfComposite"}]}], "controlSchemes": [{"name", "bindingGroup", "devices": [{"devicePath",
// "isOptional"}]}]}. Required: "maps", and "name" of every map, action and scheme, "type" of every
// action, "path" and "action" of every binding, "devicePath" of every device. Other keys default to
// empty, false or none; unknown keys are ignored. Processors, binding interactions and composite
// bindings are not supported and are refused.
#pragma once

#include "platform/input/InputBinding.h"
#include "platform/input/InputControlScheme.h"
#include "platform/input/InputInteraction.h"

#include <string>
#include <string_view>
#include <vector>

namespace scurry {

enum class InputActionType {
    Button,       ///< phases follow presses
    Value,        ///< phases follow changes of the value: started, performed, canceled at zero
    PassThrough,  ///< performed at every change, zero included
};

struct InputActionDefinition {
    std::string name;
    std::string id;
    InputActionType type = InputActionType::Button;
    std::string expectedControlType;
    std::string interactions;      ///< as written
    InputInteraction interaction;  ///< `interactions`, read
    bool initialStateCheck = false;
    std::vector<InputBinding> bindings;  ///< in the order of the file
};

struct InputActionMapDefinition {
    std::string name;
    std::string id;
    std::vector<InputActionDefinition> actions;
};

struct InputActionAssetDefinition {
    std::string name;
    std::vector<InputActionMapDefinition> maps;
    std::vector<InputControlScheme> controlSchemes;
};

/// Reads and checks an action asset's JSON text. Throws InputAssetError at the first fault, its
/// message starting with the JSON pointer of the faulty value.
InputActionAssetDefinition ReadInputAsset(std::string_view text);

}  // namespace scurry
