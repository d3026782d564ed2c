// Private to the loader: writing JSON values into a type's fields, through the field list that
// the type declares once. References are only noted here; they are resolved once every object and
// asset of the pack exists, so a reference may point forwards.
#pragma once

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/data/Faults.h"
#include "platform/data/json/ParseJson.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace scurry {

/// The objects a path in a scene or template starts from: a template's root, or a scene's roots.
struct ObjectTree {
    std::string description;  ///< "scene 'Game'", for messages
    std::vector<GameObject*> roots;
    /// Objects left without a component whose type was unknown: a reference that looks for a
    /// component on them is not reported again.
    std::set<const GameObject*> incomplete;
};

/// A reference field waiting for every object and asset of the pack to exist.
struct PendingRef {
    RefBase* ref;
    const RefInfo* info;
    Faults at;
    std::string asset;      ///< for an asset reference: its name
    std::string path;       ///< for an object reference: where the object is
    std::string component;  ///< for an object reference: the component's type, or empty
    GameObject* owner;      ///< the object holding the field; paths starting "./" start there
    const ObjectTree* tree;
};

/// The "fields" of a component or record written without any.
inline const Json kNoFields = Json::object();

struct NamedField {
    std::string_view name;
    FieldRef field;
};

/// The fields `visit(visitor)` lists, in order.
template <class Visit>
std::vector<NamedField> CollectFields(Visit&& visit) {
    struct Collector : FieldVisitor {
        std::vector<NamedField> fields;
        void Field(std::string_view name, const FieldRef& field) override {
            fields.push_back({name, field});
        }
    } collector;
    visit(collector);
    return std::move(collector.fields);
}

class FieldReader {
  public:
    /// Where the fields being read live: `owner` and `tree` are null for a record, which may refer
    /// only to assets.
    struct Place {
        GameObject* owner = nullptr;
        const ObjectTree* tree = nullptr;
    };

    explicit FieldReader(std::vector<PendingRef>& pendingRefs) : pending(pendingRefs) {}

    /// Writes each key of the object `values` into the field of that name, and reports each
    /// required field that it leaves empty; `typeName` names the owner of the fields in messages.
    void ReadFields(const Json& values, const std::vector<NamedField>& fields,
                    std::string_view typeName, const Faults& at, Place place);
    /// Writes one value into one field; false (after reporting why) when it does not fit.
    bool ReadValue(const Json& value, const FieldRef& field, std::string_view name,
                   const Faults& at, Place place);

  private:
    void ReadRef(const Json& value, const FieldRef& field, const Faults& at, Place place);

    std::vector<PendingRef>& pending;
};

}  // namespace scurry
