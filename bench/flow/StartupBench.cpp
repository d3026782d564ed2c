// Start-up to the first frame on the screen, offscreen at 540 × 960: a GL context, the renderer
// with its font, the default pack and its first scene, one frame of the game and its drawing.
// The font atlas comes from the cache beside this program (made by the first start) or, in the
// row without a cache, is baked anew.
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

void StartUpToFirstFrame(benchmark::State& state) {
    GlRendererOptions options;
    options.fontFile = SCURRY_FONT_FILE;
    if (state.range(0) == 0) options.fontCacheDirectory.clear();
    for (auto _ : state) {
        std::unique_ptr<RenderContext> context;
        try {
            context = RenderContext::Create({"bench", kWidth, kHeight});
        } catch (const RenderError& error) {
            state.SkipWithError(error.what());
            return;
        }
        auto renderer = GlRenderer::Create(options);
        World world;
        world.screenWidth = kWidth;
        world.screenHeight = kHeight;
        ScurryGame game;
        if (!game.Load(world, SCURRY_DATA_DIR)) {
            state.SkipWithError("the default pack does not load");
            return;
        }
        world.Frame(1.0 / 60);
        renderer->Draw(game.BuildFrame(*renderer, kWidth, kHeight));
        benchmark::DoNotOptimize(renderer->ReadPixels());
    }
}
BENCHMARK(StartUpToFirstFrame)->ArgName("fontCache")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace scurry
