/*
 * Loads a pack through PackLoader and answers lookups from the PackContents it yields. The
 * contents sit behind a shared_ptr, so the scene definitions handed out by BuildList can outlive
 * the DataPack itself.
 */
#include "platform/data/DataPack.h"

#include "platform/data/PackContents.h"
#include "platform/data/json/PackLoader.h"

namespace scurry {

DataPack::LoadResult DataPack::Load(const std::filesystem::path& folder, const DataTypes& types) {
    LoadResult result;
    std::shared_ptr<PackContents> contents = PackLoader(folder, types, result.faults).Load();
    // The faults are returned either way; plain new is used because make_unique cannot reach the
    // private constructor.
    if (contents) result.pack.reset(new DataPack(std::move(contents)));
    return result;
}

DataPack::DataPack(std::shared_ptr<PackContents> packContents)
    : contents(std::move(packContents)) {}
DataPack::~DataPack() = default;

std::vector<SceneDefinition> DataPack::BuildList() const {
    std::vector<SceneDefinition> definitions;
    for (const SceneBlueprint* blueprint : contents->buildList) {
        // Shares ownership of the whole pack: the scene's references into it must stay valid.
        std::shared_ptr<const SceneBlueprint> scene(contents, blueprint);
        // The lambda holds scene by value, so each copy of the definition keeps the contents
        // alive.
        definitions.push_back({scene->Name(), [scene](Scene& target) { scene->Build(target); }});
    }
    return definitions;
}

const LayerTable& DataPack::Layers() const {
    return contents->layers;
}

// The returned pointer lasts only as long as the contents; with two equal names the first in the
// list wins.
const Template* DataPack::FindTemplate(std::string_view name) const {
    for (const auto& found : contents->templates)
        if (found->Name() == name) return found.get();
    return nullptr;
}

const Asset* DataPack::FindRecord(std::string_view name) const {
    for (const auto& found : contents->records)
        if (found->Name() == name) return found.get();
    return nullptr;
}

const TextAsset* DataPack::FindText(std::string_view name) const {
    for (const auto& found : contents->texts)
        if (found->Name() == name) return found.get();
    return nullptr;
}

// Counts the scenes list, which is separate from the buildList that BuildList walks.
std::size_t DataPack::SceneCount() const {
    return contents->scenes.size();
}
std::size_t DataPack::TemplateCount() const {
    return contents->templates.size();
}
std::size_t DataPack::RecordCount() const {
    return contents->records.size();
}
std::size_t DataPack::TextCount() const {
    return contents->texts.size();
}

}  // namespace scurry
