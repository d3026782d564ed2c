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

/// Where a component's own checks report what they find; the data loader points it at the
/// component's place in its file.
class CheckReport {
  public:
    virtual ~CheckReport() = default;
    /// `field` names the field at fault, or is empty for the component as a whole.
    virtual void Error(std::string_view field, std::string message) = 0;
    virtual void Warning(std::string_view field, std::string message) = 0;
};

/// A component type with checks of its own: `void Validate(CheckReport&) const`, run once the
/// whole pack is loaded and its references are resolved.
template <class T>
concept ComponentWithChecks = requires(const T& component, CheckReport& report) {
    component.Validate(report);
};

struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    /// Null when the type has no checks of its own.
    void (*validate)(const Component& component, CheckReport& report) = nullptr;
};

class ComponentRegistry {
  public:
    template <class T>
    void Register() {
        ComponentType type{std::string(T::kTypeName), [] { return std::make_unique<T>(); }};
        if constexpr (ComponentWithChecks<T>)
            type.validate = [](const Component& component, CheckReport& report) {
                static_cast<const T&>(component).Validate(report);
            };
        Add(std::move(type));
    }
    /// Registers a type; a second type with the same name is a programming error (it throws).
    void Add(ComponentType type);
    const ComponentType* Find(std::string_view name) const;
    const std::vector<ComponentType>& Types() const { return types; }

  private:
    std::vector<ComponentType> types;
};

}  // namespace scurry
