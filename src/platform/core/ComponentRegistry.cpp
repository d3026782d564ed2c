/*
 * Keeps component types in registration order and searches them one by one by exact name.
 */
#include "platform/core/ComponentRegistry.h"

#include <stdexcept>

namespace scurry {

void ComponentRegistry::Add(ComponentType type) {
    if (Find(type.name)) throw std::logic_error("component type registered twice: " + type.name);
    types.push_back(std::move(type));
}

// A later Add may reallocate the vector and leave the returned pointer dangling.
const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    for (const ComponentType& type : types)
        if (type.name == name) return &type;
    return nullptr;
}

}  // namespace scurry
