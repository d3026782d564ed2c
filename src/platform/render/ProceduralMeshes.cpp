#include "platform/render/ProceduralMeshes.h"

#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace scurry {

namespace {

struct Book {
    // A deque keeps each name where it is, so the views in `names` stay valid.
    std::deque<std::pair<std::string, ProceduralMeshBuilder>> meshes;
    std::vector<std::string_view> names;
};

Book& TheBook() {
    static Book book;
    return book;
}

}  // namespace

void RegisterProceduralMesh(std::string_view name, ProceduralMeshBuilder build) {
    Book& book = TheBook();
    for (auto& [known, existing] : book.meshes) {
        if (known == name) {
            existing = std::move(build);
            return;
        }
    }
    book.meshes.emplace_back(std::string(name), std::move(build));
    book.names.push_back(book.meshes.back().first);
}

std::span<const std::string_view> ProceduralMeshNames() {
    return TheBook().names;
}

const ProceduralMeshBuilder* FindProceduralMesh(std::string_view name) {
    for (const auto& [known, build] : TheBook().meshes)
        if (known == name) return &build;
    return nullptr;
}

}  // namespace scurry
