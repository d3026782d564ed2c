// Component types by name, for building objects from data. Each type registers once; the loader
// and the data checker look types up here, so adding a component type edits no loader code.
#pragma once

#include "platform/core/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace scurry {

struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
};

class ComponentRegistry {
  public:
    template <class T>
    void Register() {
        Add({std::string(T::kTypeName), [] { return std::make_unique<T>(); }});
    }
    /// Registers a type; a second type with the same name is a programming error (it throws).
    void Add(ComponentType type);
    const ComponentType* Find(std::string_view name) const;
    const std::vector<ComponentType>& Types() const { return types; }

  private:
    std::vector<ComponentType> types;
};

}  // namespace scurry
