// Feeds arbitrary bytes to the pack loader through the game's own registry, as one file of a
// copy of the default pack: the first byte picks the file, the rest is its text. A pack that
// loads is played: its game scene opens and runs a second with a held finger, so the game's own
// checks and first frames meet the data too.
#include "flow/ScurryGame.h"
#include "platform/app/InputFeed.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace scurry {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary).write(text.data(), std::streamsize(text.size()));
}

/// A copy of the default pack; each input replaces one of its files, put back afterwards.
struct FuzzPack {
    fs::path root;
    std::vector<std::string> files;  ///< relative paths, sorted: the first byte indexes them
    std::map<std::string, std::string> original;

    FuzzPack() {
        const fs::path shm = "/dev/shm";
        root = (fs::is_directory(shm) ? shm : fs::temp_directory_path()) /
               ("scurry-game-fuzz-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::copy(SCURRY_DATA_DIR, root, fs::copy_options::recursive);
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (entry.path().extension() != ".json") continue;
            const std::string file = entry.path().lexically_relative(root).generic_string();
            files.push_back(file);
            original[file] = Read(entry.path());
        }
        std::sort(files.begin(), files.end());
    }
    ~FuzzPack() { fs::remove_all(root); }
};

void Play(World& world) {
    InputFeed feed(world);
    feed.SetScreenSize(540, 960);
    world.LoadScene("Game");
    for (int frame = 0; frame < 60; ++frame) {
        feed.BeginFrame(frame);
        if (frame == 5) feed.Apply(PointerAction::Down, {270, 480});
        if (frame == 50) feed.Apply(PointerAction::Up);
        world.Frame(1.0 / 60);
    }
}

}  // namespace
}  // namespace scurry

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace scurry;
    static FuzzPack pack;
    if (size == 0 || pack.files.empty()) return 0;
    const std::string& file = pack.files[data[0] % pack.files.size()];
    Write(pack.root / file, std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    {
        World world;
        ScurryGame game;
        if (game.Load(world, pack.root)) Play(world);
    }
    Write(pack.root / file, pack.original[file]);
    return 0;
}
