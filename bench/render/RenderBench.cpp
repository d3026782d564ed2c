// Time of one rendered frame offscreen at phone resolution, on whatever GL the machine has
// (llvmpipe on a machine without a GPU).
#include "examples/SampleScene.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderContext.h"
#include "platform/render/RenderError.h"
#include "ui/GameSprites.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// One context for the whole run, and one renderer per multisample count asked for; null when
// the machine cannot make a context.
scurry::GlRenderer* SharedRenderer(int msaaSamples) {
    static std::unique_ptr<scurry::RenderContext> context;
    static std::map<int, std::unique_ptr<scurry::GlRenderer>> renderers;
    try {
        if (!context) {
            scurry::RegisterGameSprites();
            context = scurry::RenderContext::Create({"bench", kWidth, kHeight});
        }
        auto& renderer = renderers[msaaSamples];
        if (!renderer) {
            scurry::GlRendererOptions options;
            options.fontFile = SCURRY_FONT_FILE;
            options.msaaSamples = msaaSamples;
            renderer = scurry::GlRenderer::Create(options);
        }
        return renderer.get();
    } catch (const scurry::RenderError&) {
        return nullptr;
    }
}

// Draw and read back, so the time includes finishing the frame rather than queuing it.
void DrawFrames(benchmark::State& state, scurry::GlRenderer& renderer,
                const scurry::RenderFrame& frame) {
    for (auto _ : state) {
        renderer.Draw(frame);
        benchmark::DoNotOptimize(renderer.ReadPixels());
    }
}

void BM_SampleSceneFrame(benchmark::State& state) {
    scurry::GlRenderer* renderer = SharedRenderer(static_cast<int>(state.range(0)));
    if (renderer == nullptr) {
        state.SkipWithError("no OpenGL 3.3 context on this machine");
        return;
    }
    DrawFrames(state, *renderer, scurry::BuildSampleScene(*renderer, kWidth, kHeight));
}
BENCHMARK(BM_SampleSceneFrame)->ArgName("msaa")->Arg(4)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_CrowdedSceneFrame(benchmark::State& state) {
    scurry::GlRenderer* renderer = SharedRenderer(static_cast<int>(state.range(1)));
    if (renderer == nullptr) {
        state.SkipWithError("no OpenGL 3.3 context on this machine");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    DrawFrames(state, *renderer, scurry::BuildCrowdedScene(*renderer, count, kWidth, kHeight));
}
BENCHMARK(BM_CrowdedSceneFrame)
    ->ArgNames({"meshes", "msaa"})
    ->Args({2000, 4})
    ->Args({2000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
