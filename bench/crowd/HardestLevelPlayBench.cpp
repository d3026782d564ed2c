// Headless play of the default pack's hardest difficulty row with a full crowd, as the headless
// driver runs it with --autoplay: frames of 1/60 s, the physics at its fixed step, the crowd's
// autoplayer holding and releasing. Between two measured seconds the crowd is topped up to its
// cap whenever a level is being played, so every second is played by a full crowd or by what a
// full crowd left after that second's losses; wins, losses and the menus between levels are
// played as they come.
#include "crowd/Player.h"
#include "flow/GameManager.h"
#include "flow/ScurryGame.h"
#include "platform/app/InputFeed.h"
#include "platform/app/PointerScript.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/SilentHaptics.h"
#include "platform/store/Stores.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace scurry {
namespace {

constexpr std::uint64_t kSeed = 20261224;
constexpr double kFrameSeconds = 1.0 / 60;

struct HardestLevelPlay {
    World world;
    ScurryGame game;
    InputFeed feed{world};
    std::unique_ptr<PointerScript> autoplay;
    int frame = 0;

    HardestLevelPlay() {
        Random::Seed(kSeed);
        Stores& stores = world.Service<Stores>();
        auto prefs = std::make_unique<MemoryPreferenceStore>();
        prefs->SetInt("Level", 1000);  // past the last row's first level: the hardest row
        stores.SetPreferences(std::move(prefs));
        stores.SetHaptics(std::make_unique<SilentHaptics>());
        world.Service<AudioService>().SetOutput(std::make_unique<SilentAudio>());
        if (!game.Load(world, SCURRY_DATA_DIR))
            throw std::runtime_error("the default pack does not load");
        world.LoadScene("Game");
        feed.SetScreenSize(540, 960);
        autoplay = game.MakeAutoplay(kSeed);
        while (!Playing())  // the autoplayer starts the level
            Frame();
    }

    void Frame() {
        feed.BeginFrame(frame++);
        autoplay->BeforeFrame(kFrameSeconds, feed);
        world.Frame(kFrameSeconds);
    }

    static bool Playing() {
        const GameManager& flow = *GameManager::instance;
        return flow.currentPlayer && flow.currentPlayer->activated && !flow.winSequence &&
               !flow.loseSequence;
    }

    static void FillCrowd() {
        if (!Playing()) return;
        Player& crowd = *GameManager::instance->currentPlayer;
        crowd.CreateFollower(crowd.maxPeopleInCrowd);
    }
};

void HardestLevelFullCrowdHeadlessSecond(benchmark::State& state) {
    HardestLevelPlay play;
    double members = 0;
    for (auto _ : state) {
        state.PauseTiming();
        HardestLevelPlay::FillCrowd();
        if (HardestLevelPlay::Playing())
            members += static_cast<double>(GameManager::instance->currentPlayer->crowd.size());
        state.ResumeTiming();
        for (int i = 0; i < 60; ++i)
            play.Frame();
    }
    state.counters["realTimeX"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["membersAtStart"] = members / static_cast<double>(state.iterations());
}
// The same fifteen seconds of play in every run, so that two builds are measured on one game.
BENCHMARK(HardestLevelFullCrowdHeadlessSecond)->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace scurry
