// 100,000 point and rotation queries on a lane path, about what a thousand vehicles ask in two
// seconds of physics steps.
#include "platform/path/BezierPath.h"

#include <benchmark/benchmark.h>

namespace scurry {
namespace {

constexpr int kQueries = 100000;

// Nearly straight along z, from 540 to -520, with x only 0.01 off zero at the later points.
BezierPath LanePath() {
    return BezierPath({{0, 0, 540}, {0.01f, 0, 20}, {-0.01f, 0, -520}});
}

void BM_PathPoints(benchmark::State& state) {
    const BezierPath path = LanePath();
    for (auto _ : state) {
        Vec3 sum{0, 0, 0};
        // Fractions run from 0 to 99,999 × 1.7e-5, about 1.7, so the later queries go past the end
        // at 1 and Loop decides their result.
        for (int i = 0; i < kQueries; ++i)
            sum += path.PointAtFraction(i * 1.7e-5f, EndOfPathInstruction::Loop);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kQueries);
}

void BM_PathRotations(benchmark::State& state) {
    const BezierPath path = LanePath();
    for (auto _ : state) {
        // Only a sink that makes each result count; a sum of quaternions is not itself a rotation.
        Quat sum{0, 0, 0, 0};
        for (int i = 0; i < kQueries; ++i)
            sum += path.RotationAtFraction(i * 1.7e-5f, EndOfPathInstruction::Loop);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kQueries);
}

// One whole path is built and destroyed per iteration, so no item count is set.
void BM_PathBuild(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(LanePath());
}

}  // namespace
}  // namespace scurry

BENCHMARK(scurry::BM_PathPoints)->Unit(benchmark::kMillisecond);
BENCHMARK(scurry::BM_PathRotations)->Unit(benchmark::kMillisecond);
BENCHMARK(scurry::BM_PathBuild)->Unit(benchmark::kMicrosecond);
