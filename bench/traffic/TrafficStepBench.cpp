// One physics step of the traffic of a level of the default pack's hardest difficulty row: every
// vehicle and pickup takes its step along its lane, then the physics world simulates and reports
// its contacts. The whole frame around such a step is measured beside it.
#include "flow/GameManager.h"
#include "flow/ScurryGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/Stores.h"
#include "traffic/Car.h"
#include "traffic/Multiplier.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace scurry {
namespace {

constexpr float kStep = 0.02f;

struct HardestLevel {
    World world;
    ScurryGame game;
    std::vector<Behaviour*> traffic;
    int vehicles = 0;
    int pickups = 0;

    HardestLevel() {
        Random::Seed(20261224);
        auto prefs = std::make_unique<MemoryPreferenceStore>();
        // Far past the last row's first level, so the last (hardest) row is played.
        prefs->SetInt("Level", 1000);
        Stores::Current().SetPreferences(std::move(prefs));
        if (!game.Load(world, SCURRY_DATA_DIR))
            throw std::runtime_error("the default pack does not load");
        world.LoadScene("Game");
        for (int i = 0; i < 10; ++i)
            world.Frame(kStep);
        const GameObject& trash = GameManager::instance->trash->GetGameObject();
        for (PathFollowerPhysicalized* mover :
             trash.GetComponentsInChildren<PathFollowerPhysicalized>()) {
            traffic.push_back(mover);
            ++vehicles;
        }
        for (Multiplier* pickup : trash.GetComponentsInChildren<Multiplier>()) {
            traffic.push_back(pickup);
            ++pickups;
        }
    }

    void Count(benchmark::State& state) const {
        state.counters["vehicles"] = vehicles;
        state.counters["pickups"] = pickups;
    }
};

// Kept out of line so that callgrind can count exactly one step (--toggle-collect=*MeasuredStep*).
[[gnu::noinline]] void MeasuredStep(HardestLevel& level, PhysicsWorld& physics) {
    for (Behaviour* mover : level.traffic)
        mover->FixedUpdate();
    physics.Simulate(kStep);
}

void HardestLevelTrafficPhysicsStep(benchmark::State& state) {
    HardestLevel level;
    PhysicsWorld& physics = level.world.Service<PhysicsWorld>();
    for (auto _ : state)
        MeasuredStep(level, physics);
    level.Count(state);
}
BENCHMARK(HardestLevelTrafficPhysicsStep)->Unit(benchmark::kMicrosecond);

// The movers' half of that step alone, without the simulation.
void HardestLevelTrafficMovers(benchmark::State& state) {
    HardestLevel level;
    for (auto _ : state)
        for (Behaviour* mover : level.traffic)
            mover->FixedUpdate();
    level.Count(state);
}
BENCHMARK(HardestLevelTrafficMovers)->Unit(benchmark::kMicrosecond);

// A frame that holds exactly one physics step, with everything else the scene does in a frame.
void HardestLevelFrameWithOneStep(benchmark::State& state) {
    HardestLevel level;
    for (auto _ : state)
        level.world.Frame(kStep);
    level.Count(state);
}
BENCHMARK(HardestLevelFrameWithOneStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace scurry
