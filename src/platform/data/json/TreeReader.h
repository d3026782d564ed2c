// Private to the loader: reading object trees (a template, or the objects of a scene) from JSON.
#pragma once

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Template.h"
#include "platform/data/LayerTable.h"
#include "platform/data/json/FieldReader.h"

namespace scurry {

/// A component whose type has checks of its own, and where in its file it was read.
struct ComponentCheck {
    const Component* component;
    const ComponentType* type;
    Faults at;
};

class TreeReader {
  public:
    TreeReader(const ComponentRegistry& componentTypes, const LayerTable& layerTable,
               std::vector<PendingRef>& pending, std::vector<ComponentCheck>& componentChecks)
        : components(componentTypes),
          layers(layerTable),
          fields(pending),
          checks(componentChecks) {}

    /// Reads `value` into `object`, a part of `owner`, and its children below it. The object's
    /// name is already set (see ObjectName).
    void ReadObject(const Json& value, GameObject& object, Template& owner, ObjectTree& tree,
                    const Faults& at, int depth = 0);

    /// The "name" of an object's JSON, or `fallback` when it has none (a wrong one is reported).
    static std::string ObjectName(const Json& value, const Faults& at, std::string fallback);

  private:
    void ReadPose(const Json& value, Node& node, const Faults& at);
    void ReadLayer(const Json& value, GameObject& object, const Faults& at);
    void ReadComponents(const Json& value, GameObject& object, ObjectTree& tree, const Faults& at);
    void ReadChildren(const Json& value, GameObject& object, Template& owner, ObjectTree& tree,
                      const Faults& at, int depth);

    const ComponentRegistry& components;
    const LayerTable& layers;
    FieldReader fields;
    std::vector<ComponentCheck>& checks;
};

}  // namespace scurry
