// The HUD's per-frame work on the default pack's game scene, with the heap allocations each call
// makes: the progress update (which should make none between star pops) and replaying a menu's
// show animations.
#include "flow/GameManager.h"
#include "flow/ScurryGame.h"
#include "level/CheckPoint.h"
#include "level/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "ui/MagicUIElement.h"
#include "ui/MenuManager.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> allocations{0};
}

// The replacement pair below takes memory from malloc and gives it back to free; GCC cannot see
// that new and delete are replaced together and warns of a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace scurry {
namespace {

struct Hud {
    World world;
    ScurryGame game;

    explicit Hud(int checkpoints) {
        world.screenWidth = 540;
        world.screenHeight = 960;
        if (!game.Load(world, SCURRY_DATA_DIR))
            throw std::runtime_error("the default pack does not load");
        world.LoadScene("Game");
        world.Frame(1.0 / 60);
        Level& level = *GameManager::instance->currentLevel;
        level.allCheckpoints.clear();
        for (int i = 1; i <= checkpoints; ++i) {
            GameObject& row =
                world.ActiveScene().CreateObject("CheckPoint", GameManager::instance->trash.Get());
            row.GetNode().SetPosition(
                {level.currentRoadWidth * static_cast<float>(i) / checkpoints, 0, 0});
            level.allCheckpoints.push_back(&row.AddComponent<CheckPoint>());
        }
        GameMenu& menu = *MenuManager::instance->gameMenu;
        menu.CheckPointProgressionInitialisation();
        menu.ShowMenu();
        world.Frame(1.0 / 60);
    }
};

void UpdateStarsBetweenCheckpoints(benchmark::State& state) {
    Hud hud(static_cast<int>(state.range(0)));
    GameMenu& menu = *MenuManager::instance->gameMenu;
    const long before = allocations;
    for (auto _ : state)
        menu.UpdateStars();
    state.counters["allocs/call"] = benchmark::Counter(static_cast<double>(allocations - before),
                                                       benchmark::Counter::kAvgIterations);
}
BENCHMARK(UpdateStarsBetweenCheckpoints)->Arg(3)->Arg(12);

void ReplayTheSettingsShowAnimations(benchmark::State& state) {
    const Hud hud(3);
    MenuManager::instance->settingsMenu->ShowMenu();
    MagicUIElement& settings =
        *MenuManager::instance->settingsMenu->GetGameObject().GetComponent<MagicUIElement>();
    const long before = allocations;
    // Each replay completes the previous one's tweens, so they never pile up.
    for (auto _ : state)
        settings.ShowAll();
    state.counters["allocs/replay"] = benchmark::Counter(static_cast<double>(allocations - before),
                                                         benchmark::Counter::kAvgIterations);
}
BENCHMARK(ReplayTheSettingsShowAnimations)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace scurry
