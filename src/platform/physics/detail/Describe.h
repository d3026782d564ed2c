// How log lines name a component.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

#include <string>

namespace scurry {

/// "RigidBody on 'Car'".
inline std::string Describe(const Component& component) {
    return std::string(component.TypeName()) + " on '" + component.GetGameObject().name + "'";
}

}  // namespace scurry
