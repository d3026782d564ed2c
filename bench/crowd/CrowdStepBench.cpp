// A level of the default pack's hardest difficulty row with a full crowd in fever standing in the
// middle of the crossing, where the traffic runs into it and is smashed: one physics step (every
// physics-step hook of the scene's crowd and traffic, then the simulation and its contacts), and
// a whole frame holding one such step, without drawing.
#include "crowd/Player.h"
#include "flow/GameManager.h"
#include "flow/ScurryGame.h"
#include "level/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/Stores.h"
#include "traffic/Multiplier.h"
#include "traffic/PathFollowerPhysicalized.h"
#include "ui/MenuManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace scurry {
namespace {

constexpr float kStep = 0.02f;

struct CrowdInFever {
    World world;
    ScurryGame game;
    std::vector<Behaviour*> stepping;  // the crowd, its members' bodies' owners and the traffic

    CrowdInFever() {
        Random::Seed(20261224);
        auto prefs = std::make_unique<MemoryPreferenceStore>();
        prefs->SetInt("Level", 1000);  // past the last row's first level: the hardest row
        Stores::Current().SetPreferences(std::move(prefs));
        if (!game.Load(world, SCURRY_DATA_DIR))
            throw std::runtime_error("the default pack does not load");
        world.LoadScene("Game");
        world.Frame(kStep);
        GameManager& flow = *GameManager::instance;
        flow.StartGame();
        Player& crowd = *flow.currentPlayer;
        crowd.CreateFollower(crowd.maxPeopleInCrowd);
        crowd.feverDuration = 1e9f;
        crowd.FeverStart();
        crowd.GetNode().SetPosition({flow.currentLevel->currentRoadWidth * 0.5f, 0, 0});
        for (int i = 0; i < 60; ++i)  // members settle into their slots
            world.Frame(kStep);
        stepping.push_back(&crowd);
        const GameObject& trash = flow.trash->GetGameObject();
        for (PathFollowerPhysicalized* mover :
             trash.GetComponentsInChildren<PathFollowerPhysicalized>())
            stepping.push_back(mover);
        for (Multiplier* pickup : trash.GetComponentsInChildren<Multiplier>())
            stepping.push_back(pickup);
    }

    void Count(benchmark::State& state) const {
        state.counters["members"] =
            static_cast<double>(GameManager::instance->currentPlayer->crowd.size());
        state.counters["movers"] = static_cast<double>(stepping.size() - 1);
    }
};

void HardestLevelFullCrowdInFeverPhysicsStep(benchmark::State& state) {
    CrowdInFever level;
    PhysicsWorld& physics = level.world.Service<PhysicsWorld>();
    for (auto _ : state) {
        for (Behaviour* behaviour : level.stepping)
            behaviour->FixedUpdate();
        physics.Simulate(kStep);
    }
    level.Count(state);
}
BENCHMARK(HardestLevelFullCrowdInFeverPhysicsStep)->Unit(benchmark::kMicrosecond);

void HardestLevelFullCrowdInFeverFrame(benchmark::State& state) {
    CrowdInFever level;
    for (auto _ : state)
        level.world.Frame(kStep);
    level.Count(state);
}
BENCHMARK(HardestLevelFullCrowdInFeverFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace scurry
