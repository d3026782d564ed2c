/*
 * Measures what objects cost: the first benchmark creates and destroys them inside its timed loop,
 * while the second creates them beforehand and times only the frames that update them. Each builds
 * its own World, so neither inherits objects from the other.
 */
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

#include <benchmark/benchmark.h>

namespace scurry {
namespace {

class Spinner : public Behaviour {
    SCURRY_COMPONENT(Spinner)
  public:
    float angle = 0;
    void Update() override { angle += Time::DeltaTime(); }
};

class Marker : public Behaviour {
    SCURRY_COMPONENT(Marker)
};

// Creating and destroying 10,000 objects with two components each, one frame apart.
void CreateAndDestroyObjects(benchmark::State& state) {
    World world;
    Scene& scene = world.ActiveScene();
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            GameObject& object = scene.CreateObject("o");
            object.AddComponent<Spinner>();
            object.AddComponent<Marker>();
            Destroy(object);
        }
        // Objects destroyed above leave the scene in this frame; without it they would pile up
        // from one iteration to the next. The step of 0 advances no game time.
        world.Frame(0);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(CreateAndDestroyObjects)->Arg(10000)->Unit(benchmark::kMillisecond);

// One frame over 10,000 behaviours with an every-frame hook.
void FrameOverBehaviours(benchmark::State& state) {
    World world;
    Scene& scene = world.ActiveScene();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
        scene.CreateObject("o").AddComponent<Spinner>();
    // An untimed first frame keeps any first-frame work out of the measurement.
    world.Frame(1.0 / 60);
    for (auto _ : state)
        world.Frame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(FrameOverBehaviours)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace scurry
