/*
 * Re-anchors tween records in a data pack's scene files without running the game. Each scene is
 * built in memory and walked side by side with its JSON file, so that a change made by
 * MagicUIElement::OnEdited can be traced to the place in the file that holds the record.
 * ReanchorTweens just collects the changes; WriteReanchoredRecords puts them into the files. The
 * command joins the two and prints what changed, saving when asked to.
 */
#include "ui/ReanchorTweens.h"

#include "platform/app/AppError.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/data/PackFileEdit.h"
#include "platform/data/PackFolder.h"
#include "ui/MagicUIElement.h"

#include <array>
#include <map>
#include <sstream>

namespace scurry {

namespace {

using TweenInfos = MagicDatas::TweenInfos;

// Runs parallel to kListNames: one index picks both the member and its key in the file, so the two
// must keep the same order.
constexpr std::array kLists = {&MagicUIElement::showTweens, &MagicUIElement::hideTweens,
                               &MagicUIElement::idleTweens, &MagicUIElement::eventTweens};
constexpr std::array<std::string_view, 4> kListNames = {"showTweens", "hideTweens", "idleTweens",
                                                        "eventTweens"};

/// Scene name → its file, for every scene file that pack.json lists.
std::map<std::string, std::string> SceneFiles(const std::filesystem::path& folder) {
    const PackFileEdit manifest = PackFileEdit::Open(folder / "pack.json");
    const PackFolder files(folder);
    std::map<std::string, std::string> scenes;
    for (std::size_t i = 0; i < manifest.Size("/scenes"); ++i) {
        const auto written = manifest.String("/scenes/" + std::to_string(i));
        if (!written) continue;
        std::vector<std::string> problems;
        const auto listed = files.List(*written, problems);
        if (!listed) continue;  // the loader has already refused such a pack
        // One manifest entry may stand for several files, so each is opened for its scene name. If
        // two files share a name, emplace keeps the first.
        for (const std::string& file : *listed) {
            const auto name = PackFileEdit::Open(folder / file).String("/name");
            if (name) scenes.emplace(*name, file);
        }
    }
    return scenes;
}

std::string Format(Vec3 v) {
    std::ostringstream out;
    out << "[" << v.x << ", " << v.y << ", " << v.z << "]";
    return out.str();
}

/// Walks one scene's objects beside its file, so that each element is found at its pointer.
class SceneWalk {
  public:
    SceneWalk(const std::string& fileName, const std::filesystem::path& folder,
              std::vector<ReanchoredRecord>& found)
        : file(fileName), json(PackFileEdit::Open(folder / fileName)), out(found) {}

    // The pointer grows with the recursion by child position, while `path` collects object names
    // for the printed report. An element may end up at /objects/0/children/2/components/1.
    void Object(GameObject& object, const std::string& pointer, const std::string& path) {
        // Positions alone would pair the wrong objects if the file and the loaded scene had
        // drifted apart, so a differing name stops the walk before a wrong pointer is recorded.
        if (json.String(pointer + "/name") != object.name)
            throw PackFileError(file + ": " + pointer + ": the loaded scene has '" + object.name +
                                "' here; was the file changed while it was read?");
        // A cursor into the file's component array. Elements are matched in order by type rather
        // than by equal position: with Button, MagicUIElement, Image, MagicUIElement in the file,
        // the first element gets 1 and the second 3.
        std::size_t jsonComponent = 0;
        for (const auto& component : object.Components()) {
            auto* element = dynamic_cast<MagicUIElement*>(component.get());
            if (!element) continue;
            jsonComponent = NextElement(pointer, jsonComponent);
            Element(*element, pointer + "/components/" + std::to_string(jsonComponent), path);
            // Steps past the match, or the next element on the same object would find this entry
            // again.
            ++jsonComponent;
        }
        const auto children = object.GetNode().Children();
        for (std::size_t i = 0; i < children.size(); ++i) {
            GameObject& child = children[i]->GetGameObject();
            Object(child, pointer + "/children/" + std::to_string(i), path + "/" + child.name);
        }
    }

  private:
    std::size_t NextElement(const std::string& pointer, std::size_t from) const {
        const std::string components = pointer + "/components/";
        for (std::size_t c = from; c < json.Size(pointer + "/components"); ++c)
            if (json.String(components + std::to_string(c) + "/type") == "MagicUIElement") return c;
        throw PackFileError(file + ": " + pointer + ": no MagicUIElement left to match");
    }

    void Element(MagicUIElement& element, const std::string& pointer, const std::string& path) {
        if (!element.AutomaticChangeTween) return;
        // OnEdited changes the records in place, so the lists are copied first to have old values
        // to compare and report.
        std::array<std::vector<TweenInfos>, 4> before;
        for (std::size_t l = 0; l < kLists.size(); ++l)
            before[l] = element.*kLists[l];
        element.OnEdited();
        for (std::size_t l = 0; l < kLists.size(); ++l) {
            const std::vector<TweenInfos>& after = element.*kLists[l];
            for (std::size_t i = 0; i < after.size(); ++i) {
                // The same position is the same record in both lists, as OnEdited shifts values
                // but adds, removes and reorders nothing.
                const TweenInfos& old = before[l][i];
                if (old.moveStart == after[i].moveStart && old.moveEnd == after[i].moveEnd)
                    continue;
                // The pointer names the record, for instance
                // /objects/0/components/1/fields/hideTweens/2; the writer adds the value and axis
                // to it.
                out.push_back(
                    {file,
                     pointer + "/fields/" + std::string(kListNames[l]) + "/" + std::to_string(i),
                     path + " " + std::string(kListNames[l]) + " " +
                         MagicUIElement::recordTitle.Title(old, i),
                     old.moveStart, old.moveEnd, after[i].moveStart, after[i].moveEnd});
            }
        }
    }

    std::string file;
    PackFileEdit json;
    // Results go straight into the caller's vector, which has to outlive the walk.
    std::vector<ReanchoredRecord>& out;
};

}  // namespace

std::vector<ReanchoredRecord> ReanchorTweens(const DataPack& pack,
                                             const std::filesystem::path& folder) {
    const std::map<std::string, std::string> files = SceneFiles(folder);
    std::vector<ReanchoredRecord> found;
    for (const SceneDefinition& definition : pack.BuildList()) {
        auto file = files.find(definition.name);
        // Without a listed file there is nowhere to write a change back to, so the scene is passed
        // over.
        if (file == files.end()) continue;
        // Each scene gets a world of its own, so objects of one are not among the roots of the
        // next.
        World world;
        Scene& scene = world.ActiveScene();
        // The scene is built inside a scope that never lets its hooks run: no element launches
        // a tween and moves its target before the positions are read.
        ConstructionScope unstarted(scene);
        definition.build(scene);
        SceneWalk walk(file->second, folder, found);
        const auto roots = scene.Roots();
        for (std::size_t i = 0; i < roots.size(); ++i)
            walk.Object(*roots[i], "/objects/" + std::to_string(i), roots[i]->name);
        for (GameObject* root : roots)
            Destroy(*root);
    }
    return found;
}

void WriteReanchoredRecords(const std::vector<ReanchoredRecord>& records,
                            const std::filesystem::path& folder) {
    // Grouping by file means each is opened and saved once, with all its changes in a single edit.
    // The pointers refer into `records`, which stays unchanged meanwhile.
    std::map<std::string, std::vector<const ReanchoredRecord*>> byFile;
    for (const ReanchoredRecord& record : records)
        byFile[record.file].push_back(&record);
    std::vector<std::pair<std::filesystem::path, PackFileEdit>> edits;
    // Every change is checked before any file is written, so a refused one leaves all as they were.
    for (const auto& [file, changes] : byFile) {
        PackFileEdit edit = PackFileEdit::Open(folder / file);
        for (const ReanchoredRecord* record : changes) {
            for (const auto& [key, value] : {std::pair{"/moveStart/", record->newMoveStart},
                                             std::pair{"/moveEnd/", record->newMoveEnd}}) {
                for (int axis = 0; axis < 3; ++axis) {
                    // The axis becomes the last step of the pointer: a record's moveStart y is at
                    // its pointer plus /moveStart/1.
                    const std::string at = record->pointer + key + std::to_string(axis);
                    // Numbers already in the file are replaced and none are added, so a record
                    // that relies on a default for one of them is refused.
                    if (!edit.Has(at))
                        throw PackFileError(file + ": " + at + ": " + record->where +
                                            " leaves this value out; write it in the file first");
                    edit.SetNumber(at, value[axis]);
                }
            }
        }
        edits.emplace_back(folder / file, std::move(edit));
    }
    // Reached when no change was refused. Files whose numbers came out the same are not rewritten.
    for (const auto& [path, edit] : edits)
        if (edit.Changed()) edit.Save(path);
}

// Returns 2 when the pack does not load and 0 otherwise, even with nothing to re-anchor. A
// PackFileError on the way leaves as an AppError with the same text.
int ReanchorTweensCommand(const std::filesystem::path& folder, const DataTypes& types, bool write,
                          std::ostream& out) {
    DataPack::LoadResult loaded = DataPack::Load(folder, types);
    // Faults are printed even when the pack loads, since a pack can come with some.
    for (const Fault& fault : loaded.faults)
        out << fault.ToString() << "\n";
    if (!loaded.pack) {
        out << folder.string() << ": the pack has errors; nothing was re-anchored\n";
        return 2;
    }
    try {
        const std::vector<ReanchoredRecord> records = ReanchorTweens(*loaded.pack, folder);
        for (const ReanchoredRecord& r : records)
            out << r.file << ": " << r.where << ": moveStart " << Format(r.moveStart) << " -> "
                << Format(r.newMoveStart) << ", moveEnd " << Format(r.moveEnd) << " -> "
                << Format(r.newMoveEnd) << "\n";
        // The changes are listed before this step, so they have been printed even if the write is
        // then refused.
        if (write) WriteReanchoredRecords(records, folder);
        // The closing line reads "0 records to re-anchor", "1 record re-anchored" after a write,
        // or "2 records would be re-anchored" with the hint about --write.
        out << records.size() << (records.size() == 1 ? " record " : " records ")
            << (records.empty() ? "to re-anchor"
                : write         ? "re-anchored"
                                : "would be re-anchored")
            << (records.empty() || write ? "" : " (run again with --write to save them)") << "\n";
        return 0;
    } catch (const PackFileError& error) {
        throw AppError(error.what());
    }
}

}  // namespace scurry
