// The animation step of one frame for a crowd of the default pack's figures: every animator
// advances its state machine and writes the pose of its twelve bones.
#include "flow/GameTypes.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/data/DataPack.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace scurry {
namespace {

struct Crowd {
    ComponentRegistry components = GameComponents();
    RecordRegistry records = GameRecords();
    std::unique_ptr<DataPack> pack;
    World world;

    explicit Crowd(int figures) {
        pack = DataPack::Load(SCURRY_DATA_DIR, {components, records}).pack;
        if (!pack) throw std::runtime_error("the default pack does not load");
        const Template& figure = *pack->FindTemplate("Character");
        for (int i = 0; i < figures; ++i) {
            GameObject& member = world.ActiveScene().Instantiate(figure);
            member.GetNode().SetPosition(
                {static_cast<float>(i % 20), 0, static_cast<float>(i / 20)});
            // Half the crowd runs, half stands: both clips and a cross-fade now and then.
            member.GetComponent<Animator>()->SetBool("Running", i % 2 == 0);
        }
        for (int i = 0; i < 30; ++i)
            world.Frame(1.0 / 60);
    }
};

void AnimateFigures(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    AnimationSystem& animation = crowd.world.Service<AnimationSystem>();
    for (auto _ : state)
        animation.Animate(1.0f / 60, 1.0f / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(AnimateFigures)->Arg(200)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace scurry
