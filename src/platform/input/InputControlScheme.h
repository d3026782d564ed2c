// A control scheme: a named binding group and the devices it expects.
#pragma once

#include <string>
#include <vector>

namespace scurry {

struct InputControlScheme {
    struct DeviceRequirement {
        std::string devicePath;  ///< e.g. "<Gamepad>"
        bool isOptional = false;
    };

    std::string name;
    std::string bindingGroup;  ///< the group its bindings carry; the name when not written
    std::vector<DeviceRequirement> devices;
};

}  // namespace scurry
