// Feeds arbitrary bytes to the pack loader as one file of a small pack on disk: the first byte
// picks the file (a scene, a template, a records file or pack.json), the rest is its text. A pack
// that loads is then built into a world and its templates are instantiated.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/data/DataPack.h"
#include "platform/data/RecordRegistry.h"

// The data tests' component and record types: this fuzzer loads what those tests load.
#include "DataTestTypes.h"

#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

namespace scurry {
namespace {

const char* const kFiles[] = {"scenes/Game.json", "templates/Car.json", "records/lanes.json",
                              "pack.json"};

void Write(const std::filesystem::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary).write(text.data(), std::streamsize(text.size()));
}

/// A pack that loads as it is; each input replaces one of its files.
struct FuzzPack {
    std::filesystem::path root;
    test::TestTypes types;

    FuzzPack() {
        const std::filesystem::path shm = "/dev/shm";
        root = (std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path()) /
               ("scurry-fuzz-" + std::to_string(getpid()));
    }
    ~FuzzPack() { std::filesystem::remove_all(root); }

    void Reset() {
        std::filesystem::remove_all(root);
        for (const char* folder : {"scenes", "templates", "records"})
            std::filesystem::create_directories(root / folder);
        Write(root / "pack.json",
              R"({"buildList": ["Game"], "layers": ["Default", "Crowd"],
                  "templates": ["templates"], "records": ["records"], "scenes": ["scenes"]})");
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
    static FuzzPack pack;
    if (size == 0) return 0;
    pack.Reset();
    const char* file = kFiles[data[0] % std::size(kFiles)];
    Write(pack.root / file, std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));

    DataPack::LoadResult result = DataPack::Load(pack.root, pack.types.Types());
    for (const Fault& fault : result.faults)
        (void)fault.ToString();
    if (!result.pack) return 0;
    World world;
    world.SetBuildList(result.pack->BuildList());
    for (std::size_t i = 0; i < world.BuildList().size(); ++i) {
        world.LoadScene(static_cast<int>(i));
        world.Frame(1.0 / 60);
    }
    if (const Template* car = result.pack->FindTemplate("Car"))
        world.ActiveScene().Instantiate(*car);
    return 0;
}
