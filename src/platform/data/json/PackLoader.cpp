/*
 * Builds a pack's contents from pack.json and the files it lists, gathering faults along the way
 * so that one run reports as many as possible. The manifest comes first, since it gives the layers
 * and the file lists; then templates, records, texts and scenes are created, with their references
 * queued in `pending`. Once everything exists, the build list is checked, the references are
 * resolved and the types' own checks run. A single error anywhere means that no contents are
 * returned, while warnings let the pack through.
 */
#include "platform/data/json/PackLoader.h"

#include <algorithm>
#include <array>

namespace scurry {

namespace {

constexpr std::string_view kManifest = "pack.json";

// A key that ReadManifest starts to read must be added here too, or RejectUnknownKeys makes it an
// error and the pack is refused.
constexpr std::array<std::string_view, 7> kManifestKeys{
    "buildList", "layers", "ignoreCollisions", "templates", "records", "scenes", "texts"};

/// Reports every key of `value` not in `known`.
template <std::size_t N>
void RejectUnknownKeys(const Json& value, const std::array<std::string_view, N>& known,
                       std::string_view what, const Faults& at) {
    for (const auto& [key, part] : value.items()) {
        bool found = false;
        for (std::string_view name : known)
            found = found || name == key;
        if (!found) {
            std::string names;
            for (std::string_view name : known)
                names += (names.empty() ? "" : ", ") + std::string(name);
            at.At(key).Error("unknown key " + Quote(key) + " (" + std::string(what) + " has " +
                             names + ")");
        }
    }
}

/// The non-empty string under `key`, or nothing after reporting that it is missing or wrong.
std::optional<std::string> RequiredName(const Json& value, std::string_view key, const Faults& at) {
    auto found = value.find(key);
    if (found == value.end()) {
        at.At(key).Error("missing: a name is required here");
        return std::nullopt;
    }
    // The type is tested first because get_ref throws when the value is not a string.
    if (!found->is_string() || found->get_ref<const std::string&>().empty()) {
        at.At(key).Error("expected a non-empty string, got " + std::string(KindOf(*found)));
        return std::nullopt;
    }
    return found->get<std::string>();
}

std::string FileStem(const std::string& file) {
    return std::filesystem::path(file).stem().string();
}

}  // namespace

PackLoader::PackLoader(const std::filesystem::path& root, const DataTypes& dataTypes,
                       std::vector<Fault>& faultList)
    : folder(root), types(dataTypes), faults(faultList) {}

// The order matters: resolving needs the assets and objects of all files, and the checks that
// follow may look through resolved references. The contents are moved out at the end, so a loader
// can load once.
std::shared_ptr<PackContents> PackLoader::Load() {
    if (!ReadManifest()) return nullptr;
    for (const std::string& file : templateFiles)
        LoadTemplate(file);
    for (const std::string& file : recordFiles)
        LoadRecords(file);
    for (const std::string& file : textFiles)
        LoadText(file);
    for (const std::string& file : sceneFiles)
        LoadScene(file);
    CheckBuildList();
    for (const PendingRef& ref : pending)
        ResolveRef(ref, assets);
    ValidateRecords();
    ValidateComponents();
    if (CountErrors(faults) > 0) return nullptr;
    return std::move(contents);
}

// False means that there is no manifest object to work from. Other faults in it still give true,
// so that the files it does list are read and their faults reported in the same run.
bool PackLoader::ReadManifest() {
    const Faults at(faults, std::string(kManifest));
    std::optional<Json> manifest = ReadJson(std::string(kManifest));
    if (!manifest) return false;
    if (!manifest->is_object()) {
        at.Error("expected an object, got " + std::string(KindOf(*manifest)));
        return false;
    }
    RejectUnknownKeys(*manifest, kManifestKeys, "pack.json", at);
    // Layers come before any template or scene is loaded, because TreeReader is given the layer
    // table.
    ReadLayers(*manifest, at);
    // The four lists share `listedFiles`, so the order of these calls decides who gets a file
    // named under two keys: one listed as both a template and a record is read as a template.
    templateFiles = ListFiles(*manifest, "templates", at);
    recordFiles = ListFiles(*manifest, "records", at);
    sceneFiles = ListFiles(*manifest, "scenes", at);
    textFiles = ListFiles(*manifest, "texts", at);

    auto names = manifest->find("buildList");
    if (names == manifest->end() || !names->is_array() || names->empty()) {
        at.At("buildList")
            .Error("expected the names of the scenes to load, the loading scene first");
        // The missing build list is already an error, so the pack will be refused, but the rest of
        // it is still worth checking.
        return true;
    }
    for (std::size_t i = 0; i < names->size(); ++i) {
        const Json& name = (*names)[i];
        if (name.is_string()) {
            // Each name keeps its place in the manifest, so CheckBuildList can point at the exact
            // entry once the scenes are known.
            buildList.emplace_back(name.get<std::string>(), at.At("buildList").At(i));
        } else {
            at.At("buildList")
                .At(i)
                .Error("expected a scene name, got " + std::string(KindOf(name)));
        }
    }
    return true;
}

void PackLoader::ReadLayers(const Json& manifest, const Faults& at) {
    if (auto layers = manifest.find("layers"); layers != manifest.end()) {
        const Faults here = at.At("layers");
        // The limit comes from LayerTable, while the message spells it out as 32; change the two
        // together.
        if (!layers->is_array() || layers->empty() ||
            layers->size() > static_cast<std::size_t>(LayerTable::kMaxLayers)) {
            here.Error("expected an array of 1 to 32 layer names");
        } else {
            std::vector<std::string> names;
            for (std::size_t i = 0; i < layers->size(); ++i) {
                const Json& name = (*layers)[i];
                if (!name.is_string() || name.get_ref<const std::string&>().empty()) {
                    here.At(i).Error("expected a layer name, got " + std::string(KindOf(name)));
                } else if (std::find(names.begin(), names.end(),
                                     name.get_ref<const std::string&>()) != names.end()) {
                    here.At(i).Error("layer " + Quote(name.get<std::string>()) +
                                     " is listed twice");
                } else {
                    names.push_back(name.get<std::string>());
                }
            }
            // The table is replaced only when no name was dropped, since a gap would shift the
            // later indices: in ["A", "A", "B"], "B" would land on 1 instead of 2.
            if (names.size() == layers->size()) contents->layers = LayerTable(std::move(names));
        }
    }
    // Must follow the layers, because the pairs are looked up by name in the table just stored.
    if (auto pairs = manifest.find("ignoreCollisions"); pairs != manifest.end())
        ReadCollisions(*pairs, at.At("ignoreCollisions"));
}

void PackLoader::ReadCollisions(const Json& pairs, const Faults& at) {
    if (!pairs.is_array()) {
        at.Error("expected an array of layer pairs [\"A\", \"B\"], got " +
                 std::string(KindOf(pairs)));
        return;
    }
    LayerTable& layers = contents->layers;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const Json& pair = pairs[i];
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
            at.At(i).Error("expected a pair of layer names [\"A\", \"B\"]");
            continue;
        }
        int a = layers.IndexOf(pair[0].get_ref<const std::string&>());
        int b = layers.IndexOf(pair[1].get_ref<const std::string&>());
        // Looks at both sides, so a pair with two unknown names gives two faults, each at its own
        // element.
        for (int side : {0, 1})
            if ((side == 0 ? a : b) < 0)
                at.At(i)
                    .At(static_cast<std::size_t>(side))
                    .Error("no layer named " + Quote(pair[side].get<std::string>()));
        if (a >= 0 && b >= 0) layers.SetCollide(a, b, false);
    }
}

std::vector<std::string> PackLoader::ListFiles(const Json& manifest, std::string_view key,
                                               const Faults& at) {
    std::vector<std::string> files;
    auto entries = manifest.find(key);
    // A missing key is allowed and means that the pack has no files of that sort.
    if (entries == manifest.end()) return files;
    const Faults here = at.At(key);
    if (!entries->is_array()) {
        here.Error("expected an array of files and folders, got " + std::string(KindOf(*entries)));
        return files;
    }
    for (std::size_t i = 0; i < entries->size(); ++i) {
        const Json& entry = (*entries)[i];
        if (!entry.is_string()) {
            here.At(i).Error("expected a path, got " + std::string(KindOf(entry)));
            continue;
        }
        std::vector<std::string> problems;
        auto listed = folder.List(entry.get_ref<const std::string&>(), problems);
        // Problems are errors even when the listing succeeded, so one dangling link in a folder is
        // enough to have the pack refused.
        for (std::string& problem : problems)
            here.At(i).Error(std::move(problem));
        if (!listed) continue;
        // An empty folder gives a warning, which does not stop the pack from loading.
        if (listed->empty())
            here.At(i).Warning("no .json files in " + Quote(entry.get<std::string>()));
        for (std::string& file : *listed) {
            // The insert copies the name, so `file` can still be moved into the result below. The
            // first listing wins and later ones are skipped.
            if (!listedFiles.insert(file).second) {
                here.At(i).Warning(Quote(file) + " is listed more than once; it is read once");
                continue;
            }
            files.push_back(std::move(file));
        }
    }
    return files;
}

// Returns nothing when the file cannot be read or its text cannot be parsed. Callers add no
// message of their own for that.
std::optional<Json> PackLoader::ReadJson(const std::string& file) {
    const Faults at(faults, file);
    std::string error;
    std::optional<std::string> text = folder.Read(file, error);
    if (!text) {
        at.Error(error);
        return std::nullopt;
    }
    return ParseJson(*text, at);
}

// Records which file took a name first. Each kind has its own map, so a template and a record may
// share a name, but two templates may not.
bool PackLoader::Claim(std::map<std::string, std::string>& names, const std::string& name,
                       std::string_view kind, const Faults& at) {
    // emplace leaves an existing entry alone, so when the name is taken `place` still holds the
    // first file, which the message quotes.
    auto [place, added] = names.emplace(name, at.File());
    if (!added)
        at.Error("another " + std::string(kind) + " is named " + Quote(name) + " (in " +
                 place->second + ")");
    return added;
}

void PackLoader::LoadTemplate(const std::string& file) {
    const Faults at(faults, file);
    std::optional<Json> value = ReadJson(file);
    if (value && !value->is_object())
        at.Error("expected an object, got " + std::string(KindOf(*value)));
    std::optional<std::string> name;
    if (value && value->is_object()) name = RequiredName(*value, "name", at);
    if (!name) {
        // The real name is unknown here, so the file's stem is noted as unreadable in its place.
        assets.AddUnreadable(FileStem(file));
        return;
    }
    // A second template of the same name is dropped before anything is created, so the first one
    // keeps the name.
    if (!Claim(templateNames, *name, "template", at.At("name"))) return;
    // The template sits behind a unique_ptr, so the addresses handed to `assets` and the tree hold
    // while further templates are added.
    auto& created = contents->templates.emplace_back(std::make_unique<Template>(*name));
    assets.Add(*created, Template::kTypeName);
    // Queued references keep a pointer to their tree until they are resolved, so `trees` must not
    // move its elements as it grows.
    ObjectTree& tree =
        trees.emplace_back(ObjectTree{"template " + Quote(*name), {&created->Root()}, {}});
    TreeReader(types.components, contents->layers, pending, componentChecks)
        .ReadObject(*value, created->Root(), *created, tree, at);
}

void PackLoader::LoadRecords(const std::string& file) {
    const Faults at(faults, file);
    std::optional<Json> value = ReadJson(file);
    if (!value) {
        assets.AddUnreadable(FileStem(file));
        return;
    }
    // A file holds either one record or an array of them. Array elements get their index in the
    // fault path, which lets HasErrorsUnder tell them apart later.
    if (value->is_array()) {
        for (std::size_t i = 0; i < value->size(); ++i)
            LoadRecord((*value)[i], at.At(i));
    } else {
        LoadRecord(*value, at);
    }
}

void PackLoader::LoadRecord(const Json& value, const Faults& at) {
    static constexpr std::array<std::string_view, 3> kKeys{"type", "name", "fields"};
    if (!value.is_object()) {
        at.Error("expected a record {\"type\", \"name\", \"fields\"}, got " +
                 std::string(KindOf(value)));
        return;
    }
    RejectUnknownKeys(value, kKeys, "a record", at);
    // Both names are read before either is acted on, so a record lacking both gets both faults.
    std::optional<std::string> typeName = RequiredName(value, "type", at);
    std::optional<std::string> name = RequiredName(value, "name", at);
    const RecordType* type = typeName ? types.records.Find(*typeName) : nullptr;
    if (typeName && !type) at.At("type").Error("unknown record type " + Quote(*typeName));
    if (!type || !name) {
        // Here the record's own name is known, so it is noted instead of the file's stem: a "Road"
        // of unknown type is noted as "Road".
        if (name) assets.AddUnreadable(*name);
        return;
    }
    if (!Claim(recordNames, *name, "record", at.At("name"))) return;
    auto& record = contents->records.emplace_back(type->create());
    // The registry creates records without arguments, so the name has to be set afterwards.
    record->SetName(*name);
    assets.Add(*record, type->name);
    const auto values = value.find("fields");
    // The list is collected from this very record, so its entries point at the record's members.
    // The record is held by pointer, and those addresses stay good until the references are
    // resolved.
    auto list = CollectFields([&](FieldVisitor& v) { type->fields(*record, v); });
    // A record without "fields" is read as if it had an empty object, so its required fields are
    // still reported. The empty place tells ReadRef to accept references to assets alone.
    FieldReader(pending).ReadFields(values != value.end() ? *values : kNoFields, list, type->name,
                                    at.At("fields"), {});
    // Keeps the place of the whole record, not of its fields, so an error in its "name" or an
    // unknown key also holds back its checks.
    checks.push_back({record.get(), type, at});
}

void PackLoader::LoadText(const std::string& file) {
    const Faults at(faults, file);
    // The folder plays no part in the name, so "input/Main.json" and "ui/Main.json" clash as
    // "Main".
    const std::string name = FileStem(file);
    std::string error;
    std::optional<std::string> text = folder.Read(file, error);
    if (!text) at.Error(error);
    // The input system reads the text later; a broken file should stop the game now.
    if (!text || !ParseJson(*text, at)) {
        assets.AddUnreadable(name);
        return;
    }
    if (!Claim(textNames, name, "text", at)) return;
    // The parsed value served just as a test; what is stored is the text as read.
    auto& created = contents->texts.emplace_back(std::make_unique<TextAsset>(name, *text));
    assets.Add(*created, TextAsset::kTypeName);
}

void PackLoader::LoadScene(const std::string& file) {
    static constexpr std::array<std::string_view, 2> kKeys{"name", "objects"};
    const Faults at(faults, file);
    std::optional<Json> value = ReadJson(file);
    if (value && !value->is_object())
        at.Error("expected a scene {\"name\", \"objects\"}, got " + std::string(KindOf(*value)));
    std::optional<std::string> name;
    if (value && value->is_object()) {
        RejectUnknownKeys(*value, kKeys, "a scene", at);
        name = RequiredName(*value, "name", at);
    }
    if (!name) {
        // Lets CheckBuildList stay silent about a scene whose file has already been reported.
        unreadableScenes.insert(FileStem(file));
        return;
    }
    if (!Claim(sceneNames, *name, "scene", at.At("name"))) return;
    // A scene is held as a template whose root is just a container: the scene's root objects
    // become its children, and SceneBlueprint::Build copies those children.
    auto holder = std::make_unique<Template>(*name);
    ObjectTree& tree = trees.emplace_back(ObjectTree{"scene " + Quote(*name), {}, {}});
    // A scene without "objects" is accepted and stays empty.
    if (auto objects = value->find("objects"); objects != value->end()) {
        const Faults here = at.At("objects");
        if (!objects->is_array()) {
            here.Error("expected an array of objects, got " + std::string(KindOf(*objects)));
        } else {
            TreeReader reader(types.components, contents->layers, pending, componentChecks);
            for (std::size_t i = 0; i < objects->size(); ++i) {
                const Json& object = (*objects)[i];
                GameObject& root =
                    holder->CreateObject(TreeReader::ObjectName(object, here.At(i), "GameObject"),
                                         holder->Root().GetNode());
                // Each root joins the tree as it is created. Paths are looked up after loading, so
                // an object may refer to a root further down the file.
                tree.roots.push_back(&root);
                reader.ReadObject(object, root, *holder, tree, here.At(i));
            }
        }
    }
    // Stored even when some of its objects had faults, so later steps still find the scene under
    // its name; those errors keep the pack from being returned.
    contents->scenes.emplace_back(std::move(holder));
}

// Reports names that match no scene or come twice, warns about unlisted scenes, then fills the
// contents' build list with pointers in manifest order. A name listed twice is an error and is
// still entered once.
void PackLoader::CheckBuildList() {
    std::set<std::string> listed;
    // The total is taken beforehand so that faults from the files do not count as a broken build
    // list: 3 before and 3 after means that this loop found nothing wrong.
    const std::size_t errorsBefore = CountErrors(faults);
    for (const auto& [name, at] : buildList) {
        if (!sceneNames.contains(name)) {
            // An unreadable scene file already has its own error, so a missing name that matches
            // its stem is passed over.
            if (!unreadableScenes.contains(name))
                at.Error("no scene named " + Quote(name) + " in the pack's scenes");
        } else if (!listed.insert(name).second) {
            at.Error("scene " + Quote(name) + " is in the build list twice");
        }
    }
    // A broken build list would make every scene look unused.
    const bool buildListBroken = buildList.empty() || CountErrors(faults) > errorsBefore;
    for (const SceneBlueprint& scene : contents->scenes) {
        if (buildListBroken || listed.contains(scene.Name())) continue;
        // The lookup cannot fail, since a scene is stored only after Claim has entered its name.
        // The warning goes to the "name" in the scene's own file, not to the manifest.
        Faults(faults, sceneNames.at(scene.Name()), "/name")
            .Warning("scene " + Quote(scene.Name()) + " is not in the build list; it never loads");
    }
    // In build-list order; the scenes vector no longer grows, so the pointers hold.
    for (const auto& [name, at] : buildList)
        for (const SceneBlueprint& scene : contents->scenes)
            if (scene.Name() == name &&
                std::find(contents->buildList.begin(), contents->buildList.end(), &scene) ==
                    contents->buildList.end())
                contents->buildList.push_back(&scene);
}

// True when an error was filed at this place or below it. The character after the prefix must be
// '/', so "/1" covers "/1/fields" but not "/10". An empty pointer, as for a file with a single
// record, covers the whole file.
bool PackLoader::HasErrorsUnder(const Faults& at) const {
    const std::string& base = at.Pointer();
    for (const Fault& fault : faults) {
        // Warnings are passed over, so a record or component that has just warnings still gets its
        // checks.
        if (fault.severity != Severity::Error || fault.file != at.File()) continue;
        if (fault.pointer.starts_with(base) &&
            (fault.pointer.size() == base.size() || fault.pointer[base.size()] == '/'))
            return true;
    }
    return false;
}

void PackLoader::ValidateRecords() {
    // A record that failed to load would only repeat its faults in its own checks.
    for (RecordCheck& check : checks) {
        // Types without checks have a null function here and must be skipped before the call.
        if (!check.type->validate || HasErrorsUnder(check.at)) continue;
        // Named because validate takes a non-const reference, which cannot bind to a temporary.
        // What a record reports therefore lands under its "fields".
        Faults fields = check.at.At("fields");
        check.type->validate(*check.record, fields);
    }
}

namespace {

// A component's checks, reported under its "fields" in its file.
class FieldFaults final : public CheckReport {
  public:
    explicit FieldFaults(Faults place) : at(std::move(place)) {}
    void Error(std::string_view field, std::string message) override {
        Here(field).Error(std::move(message));
    }
    void Warning(std::string_view field, std::string message) override {
        Here(field).Warning(std::move(message));
    }

  private:
    // An empty field name reports on the component as a whole; "speed" goes to "fields/speed"
    // below it.
    Faults Here(std::string_view field) const {
        return field.empty() ? at : at.At("fields").At(field);
    }
    Faults at;
};

}  // namespace

// Works through the list that TreeReader was given for both templates and scenes. Like the record
// checks, it runs after the references are resolved.
void PackLoader::ValidateComponents() {
    // A component that failed to load would only repeat its faults in its own checks.
    for (const ComponentCheck& check : componentChecks) {
        if (HasErrorsUnder(check.at)) continue;
        FieldFaults report(check.at);
        check.type->validate(*check.component, report);
    }
}

}  // namespace scurry
