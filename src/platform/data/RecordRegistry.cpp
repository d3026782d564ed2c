/*
 * Keeps record types in a plain vector and finds them by exact name with a linear scan, which Add
 * runs first so that one name cannot stand for two types.
 */
#include "platform/data/RecordRegistry.h"

#include "platform/data/MaterialAsset.h"
#include "platform/data/MeshAsset.h"

#include <stdexcept>

namespace scurry {

void RecordRegistry::Add(RecordType type) {
    if (Find(type.name)) throw std::logic_error("record type registered twice: " + type.name);
    types.push_back(std::move(type));
}

const RecordType* RecordRegistry::Find(std::string_view name) const {
    // The result points into the vector, so a later Add can leave it dangling.
    for (const RecordType& type : types)
        if (type.name == name) return &type;
    return nullptr;
}

RecordRegistry RecordRegistry::WithEngineRecords() {
    RecordRegistry registry;
    registry.Register<MaterialAsset>();
    registry.Register<MeshAsset>();
    return registry;
}

}  // namespace scurry
