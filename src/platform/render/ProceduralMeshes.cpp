/*
 * Keeps one process-wide book of mesh builders, which registration fills and lookups by name read.
 */
#include "platform/render/ProceduralMeshes.h"

#include "platform/core/NamedBook.h"

#include <utility>

namespace scurry {

namespace {

NamedBook<ProceduralMeshBuilder>& TheBook() {
    // Created on the first call, so registering works even during another file's static
    // initialisation.
    static NamedBook<ProceduralMeshBuilder> book;
    return book;
}

}  // namespace

void RegisterProceduralMesh(std::string_view name, ProceduralMeshBuilder build) {
    TheBook().Add(name, std::move(build));
}

std::span<const std::string_view> ProceduralMeshNames() {
    return TheBook().Names();
}

const ProceduralMeshBuilder* FindProceduralMesh(std::string_view name) {
    return TheBook().Find(name);
}

}  // namespace scurry
