// A designer data pack, loaded and checked as a whole: its scenes (the build list), templates,
// records, text assets and collision layers. data/README.md describes the files.
#pragma once

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/data/Faults.h"
#include "platform/data/LayerTable.h"
#include "platform/data/RecordRegistry.h"
#include "platform/data/TextAsset.h"

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace scurry {

struct PackContents;

/// The types a pack's files may name.
struct DataTypes {
    const ComponentRegistry& components;
    const RecordRegistry& records;
};

class DataPack {
  public:
    struct LoadResult;

    /// Reads and checks every file of the pack in `folder`. The result holds every fault found, in
    /// file order; it holds the pack only when none of them is an error.
    static LoadResult Load(const std::filesystem::path& folder, const DataTypes& types);

    ~DataPack();

    /// The scenes of the build list, in order, for World::SetBuildList. Each build copies the
    /// checked scene into the world's new scene; the definitions keep the pack's assets alive.
    std::vector<SceneDefinition> BuildList() const;
    const LayerTable& Layers() const;

    /// Null when the pack has no such template, record or text.
    const Template* FindTemplate(std::string_view name) const;
    const Asset* FindRecord(std::string_view name) const;
    template <class T>
    const T* FindRecord(std::string_view name) const {
        return dynamic_cast<const T*>(FindRecord(name));
    }
    const TextAsset* FindText(std::string_view name) const;

    std::size_t SceneCount() const;
    std::size_t TemplateCount() const;
    std::size_t RecordCount() const;
    std::size_t TextCount() const;

  private:
    explicit DataPack(std::shared_ptr<PackContents> contents);
    std::shared_ptr<PackContents> contents;
};

struct DataPack::LoadResult {
    /// Null when `faults` holds an error: the game does not start on a broken pack.
    std::unique_ptr<DataPack> pack;
    std::vector<Fault> faults;
};

}  // namespace scurry
