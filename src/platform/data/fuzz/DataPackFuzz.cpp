// Feeds arbitrary bytes to the pack loader as one file of a small pack on disk: the first byte
// picks the file (a scene, a template, a records file or pack.json), the rest is its text. A pack
// that loads is then built into a world and its templates are instantiated.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/data/DataPack.h"
#include "platform/data/RecordRegistry.h"

#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

namespace scurry {
namespace {

enum class Loop { Restart, Yoyo };
// The unnamed parameter serves just to pick this overload by type. The table is static because the
// returned span keeps pointing at it.
std::span<const EnumEntry> EnumEntries(Loop) {
    static constexpr EnumEntry entries[]{{"Restart", 0}, {"Yoyo", 1}};
    return entries;
}

struct Tween {
    float duration = 0;
    Loop loop = Loop::Restart;
    void Fields(FieldVisitor& f) {
        f("duration", duration);
        f("loop", loop);
    }
};

class Lane final : public Asset {
  public:
    static constexpr std::string_view kTypeName = "Lane";
    std::vector<Ref<Template>> vehicles;
    void Fields(FieldVisitor& f) { f("vehicles", vehicles); }
    // Having this method makes Lane satisfy RecordWithChecks, so Register fills in the type's
    // validate pointer.
    void Validate(Faults& faults) const {
        if (vehicles.empty()) faults.At("vehicles").Error("empty");
    }
};

// Has a member for each field kind that FieldReader::ReadValue handles, plus lists of structs and
// of references, so changed bytes in a scene can reach those readers.
class Gadget : public Behaviour {
    SCURRY_COMPONENT(Gadget)

  public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    Vec2 anchor{};
    Vec3 offset{};
    Quat turn{1, 0, 0, 0};
    Rgba tint;
    Loop loop = Loop::Restart;
    Tween tween;
    std::vector<Tween> tweens;
    Ref<GameObject> target;
    Ref<Gadget> partner;
    Ref<Lane> lane;
    Ref<Template> prefab;
    std::vector<Ref<Lane>> lanes;

    void Fields(FieldVisitor& f) override {
        Behaviour::Fields(f);
        f("flag", flag);
        f("count", count);
        f("speed", speed);
        f("label", label);
        f("anchor", anchor);
        f("offset", offset);
        f("turn", turn);
        f("tint", tint);
        f("loop", loop);
        f("tween", tween);
        f("tweens", tweens);
        f("target", target);
        f("partner", partner);
        f("lane", lane);
        f("prefab", prefab);
        f("lanes", lanes);
    }
};

// Reset writes the first three by index, so their order must match the texts it gives them.
const char* const kFiles[] = {"scenes/Game.json", "templates/Car.json", "records/lanes.json",
                              "pack.json"};

// The temporary stream closes at the end of the statement, so the text is on disk before the
// loader opens the file. Binary mode keeps the bytes as they are.
void Write(const std::filesystem::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary).write(text.data(), std::streamsize(text.size()));
}

/// A pack that loads as it is; each input replaces one of its files.
struct FuzzPack {
    std::filesystem::path root;
    ComponentRegistry components;
    RecordRegistry records = RecordRegistry::WithEngineRecords();

    FuzzPack() {
        // On Linux this folder is held in memory, which spares the disk a rewrite for each input.
        // The process id in the folder's name keeps parallel runs apart.
        const std::filesystem::path shm = "/dev/shm";
        root = (std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path()) /
               ("scurry-fuzz-" + std::to_string(getpid()));
        components.Register<Gadget>();
        records.Register<Lane>();
    }
    ~FuzzPack() { std::filesystem::remove_all(root); }

    // Rebuilds the whole pack, so that nothing from the previous input affects this one.
    void Reset() {
        std::filesystem::remove_all(root);
        // Opening an output stream does not create missing folders, so they must exist before the
        // writes.
        for (const char* folder : {"scenes", "templates", "records"})
            std::filesystem::create_directories(root / folder);
        Write(root / "pack.json",
              R"({"buildList": ["Game"], "layers": ["Default", "Crowd"],
                  "templates": ["templates"], "records": ["records"], "scenes": ["scenes"]})");
        // The scene refers to the template, the record and its own object, so replacing one file
        // can also break references held in another.
        Write(root / kFiles[0],
              R"({"name": "Game", "objects": [{"name": "A", "components": [{"type": "Gadget",
                  "fields": {"prefab": "Car", "lane": "Road", "target": "A"}}]}]})");
        Write(root / kFiles[1], R"({"name": "Car", "children": [{"name": "Body"}]})");
        Write(root / kFiles[2],
              R"([{"type": "Lane", "name": "Road", "fields": {"vehicles": ["Car"]}}])");
    }
};

}  // namespace
}  // namespace scurry

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace scurry;
    // Built at the first input and kept for the run; its destructor removes the folder at exit.
    static FuzzPack pack;
    // The first byte is needed to pick a file, and size - 1 below would wrap around at zero.
    if (size == 0) return 0;
    pack.Reset();
    // A first byte of 6 gives 6 % 4 = 2, the records file.
    const char* file = kFiles[data[0] % std::size(kFiles)];
    Write(pack.root / file, std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));

    DataPack::LoadResult result = DataPack::Load(pack.root, {pack.components, pack.records});
    // The text is thrown away; the call is there to run the formatting on whatever faults the
    // input caused.
    for (const Fault& fault : result.faults)
        (void)fault.ToString();
    // Being refused is a normal outcome for an input, not a failure.
    if (!result.pack) return 0;
    World world;
    world.SetBuildList(result.pack->BuildList());
    for (std::size_t i = 0; i < world.BuildList().size(); ++i) {
        world.LoadScene(static_cast<int>(i));
        world.Frame(1.0 / 60);
    }
    // The input may have replaced the template file or the manifest, so "Car" can be absent even
    // from a pack that loads.
    if (const Template* car = result.pack->FindTemplate("Car"))
        world.ActiveScene().Instantiate(*car);
    return 0;
}
