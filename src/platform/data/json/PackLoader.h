// Private to the loader: reading a whole pack in two passes. The first builds every template,
// record, text and scene and notes each reference; the second points the references at their
// targets, so a reference may name something that a later file defines. Record checks run last.
#pragma once

#include "platform/data/DataPack.h"
#include "platform/data/PackContents.h"
#include "platform/data/PackFolder.h"
#include "platform/data/json/RefResolver.h"
#include "platform/data/json/TreeReader.h"

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace scurry {

class PackLoader {
  public:
    PackLoader(const std::filesystem::path& folder, const DataTypes& types,
               std::vector<Fault>& faults);

    /// The loaded pack, or null when an error was found; every fault goes to `faults`.
    std::shared_ptr<PackContents> Load();

  private:
    struct RecordCheck {
        const Asset* record;
        const RecordType* type;
        Faults at;  ///< the record's JSON
    };

    bool ReadManifest();
    void ReadLayers(const Json& manifest, const Faults& at);
    void ReadCollisions(const Json& pairs, const Faults& at);
    std::vector<std::string> ListFiles(const Json& manifest, std::string_view key,
                                       const Faults& at);
    std::optional<Json> ReadJson(const std::string& file);

    void LoadTemplate(const std::string& file);
    void LoadRecords(const std::string& file);
    void LoadRecord(const Json& value, const Faults& at);
    void LoadText(const std::string& file);
    void LoadScene(const std::string& file);
    void CheckBuildList();
    void ValidateRecords();
    void ValidateComponents();
    bool HasErrorsUnder(const Faults& at) const;
    /// False (after reporting the earlier file) when `name` is taken in `names`.
    bool Claim(std::map<std::string, std::string>& names, const std::string& name,
               std::string_view kind, const Faults& at);

    PackFolder folder;
    const DataTypes& types;
    std::vector<Fault>& faults;
    std::shared_ptr<PackContents> contents = std::make_shared<PackContents>();
    std::vector<PendingRef> pending;
    std::deque<ObjectTree> trees;  // deque: pending references keep pointers to them
    AssetIndex assets;
    std::vector<RecordCheck> checks;
    std::vector<ComponentCheck> componentChecks;

    std::vector<std::string> templateFiles, recordFiles, sceneFiles, textFiles;
    std::vector<std::pair<std::string, Faults>> buildList;
    std::set<std::string> listedFiles;
    std::set<std::string> unreadableScenes;  ///< by file name: their own names are unknown
    std::map<std::string, std::string> templateNames, recordNames, sceneNames, textNames;
};

}  // namespace scurry
