// One frame of the default pack's game scene: the frame loop, building its draw list, and drawing
// it offscreen at 540 × 960; and a second of headless play of that scene.
#include "flow/ScurryGame.h"
#include "platform/core/World.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderContext.h"
#include "platform/render/RenderError.h"

#include <benchmark/benchmark.h>

namespace scurry {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

struct GameScene {
    World world;
    ScurryGame game;

    GameScene() {
        world.screenWidth = kWidth;
        world.screenHeight = kHeight;
        if (!game.Load(world, SCURRY_DATA_DIR))
            throw std::runtime_error("the default pack does not load");
        world.LoadScene("Game");
        for (int i = 0; i < 10; ++i)
            world.Frame(1.0 / 60);
    }
};

void GameSceneFrameLoop(benchmark::State& state) {
    GameScene scene;
    for (auto _ : state)
        scene.world.Frame(1.0 / 60);
}
BENCHMARK(GameSceneFrameLoop)->Unit(benchmark::kMicrosecond);

/// One second of headless play, as the headless driver runs it: 60 frames of 1/60 s. The
/// "realTimeX" counter is how many times faster than real time that is.
void GameSceneHeadlessSecond(benchmark::State& state) {
    GameScene scene;
    for (auto _ : state)
        for (int frame = 0; frame < 60; ++frame)
            scene.world.Frame(1.0 / 60);
    state.counters["realTimeX"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(GameSceneHeadlessSecond)->Unit(benchmark::kMillisecond);

void GameSceneDrawOffscreen(benchmark::State& state) {
    std::unique_ptr<RenderContext> context;
    try {
        context = RenderContext::Create({"bench", kWidth, kHeight});
    } catch (const RenderError& error) {
        state.SkipWithError(error.what());
        return;
    }
    GlRendererOptions options;
    options.fontFile = SCURRY_FONT_FILE;
    auto renderer = GlRenderer::Create(options);
    GameScene scene;
    for (auto _ : state) {
        RenderFrame frame = scene.game.BuildFrame(*renderer, kWidth, kHeight);
        renderer->Draw(frame);
        benchmark::DoNotOptimize(renderer->ReadPixels());
    }
}
BENCHMARK(GameSceneDrawOffscreen)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace scurry
