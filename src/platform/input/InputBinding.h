// One binding of an action to a control, as written in the asset.
#pragma once

#include "platform/input/InputControl.h"

#include <string>
#include <string_view>

namespace scurry {

struct InputBinding {
    std::string name;
    std::string id;
    std::string path;    ///< as written, e.g. "<Pointer>/press"
    std::string groups;  ///< binding groups separated by ';', e.g. "Mouse&Keyboard;Touch"
    std::string action;  ///< name of the action it drives
    InputControl control = InputControl::PointerPress;  ///< what `path` names

    /// True when this binding is in at least one of `groupList` (groups separated by ';').
    bool InAnyGroup(std::string_view groupList) const;
};

}  // namespace scurry
