// Building one level of the default pack's hardest difficulty row: the rows, lanes, vehicles,
// pickups, warnings, checkpoints and the crowd, as a reset does it.
#include "flow/GameManager.h"
#include "flow/ScurryGame.h"
#include "level/Level.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/store/Stores.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace scurry {
namespace {

struct HardestLevel {
    World world;
    ScurryGame game;

    HardestLevel() {
        if (!game.Load(world, SCURRY_DATA_DIR))
            throw std::runtime_error("the default pack does not load");
        Stores::Current().Preferences().SetInt("Level", 1000);
        world.LoadScene("Game");
        world.Frame(1.0 / 60);
        const GameManager& manager = *GameManager::instance;
        if (manager.progressionID + 1 != static_cast<int>(manager.allProgression.size()))
            throw std::runtime_error("level 1000 does not play the last difficulty row");
    }
};

void GenerateHardestLevel(benchmark::State& state) {
    HardestLevel level;
    GameManager& manager = *GameManager::instance;
    std::uint64_t seed = 0;
    std::size_t objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Random::Seed(++seed);
        // The previous level's objects leave at the end of a frame.
        level.world.Frame(0);
        const std::size_t before = level.world.ActiveScene().ObjectCount();
        state.ResumeTiming();
        manager.SetLevel();
        objects = level.world.ActiveScene().ObjectCount() - before;
    }
    // Objects made for one level (the old ones are still in the scene until the frame ends).
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["roadWidth"] = manager.currentLevel->currentRoadWidth;
}
BENCHMARK(GenerateHardestLevel)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace scurry
