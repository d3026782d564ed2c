// One tween step over 10,000 running tweens, far more than a level's UI and traffic run at once.
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace scurry {
namespace {

TweenHandle StartMixed(GameObject& object, int i, float& value) {
    switch (i % 4) {
        case 0:
            return Tweens::Move(object.GetNode(), {5, 0, 0}, 1.0f);
        case 1:
            return Tweens::Scale(object.GetNode(), {2, 2, 2}, 1.0f);
        case 2:
            return Tweens::Rotate(object.GetNode(), {0, 270, 0}, 1.0f);
        default:
            return Tweens::To<float>(
                object, [&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 1.0f);
    }
}

void BM_TweenStep(benchmark::State& state) {
    World world;
    const int count = static_cast<int>(state.range(0));
    std::vector<float> values(count, 0.0f);
    for (int i = 0; i < count; ++i) {
        GameObject& object = world.ActiveScene().CreateObject("Tweened");
        // Endless, so that every one is still running at every step.
        StartMixed(object, i, values[i]).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo);
    }
    TweenSystem& tweens = world.Service<TweenSystem>();
    for (auto _ : state) {
        tweens.Animate(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace
}  // namespace scurry

BENCHMARK(scurry::BM_TweenStep)->Arg(10000)->Unit(benchmark::kMicrosecond);
