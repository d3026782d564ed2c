// Time to turn a level-sized scene into a draw list: mesh renderers spread over lanes, no GL
// context (the meshes come from a loader that only numbers them).
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/data/MaterialAsset.h"
#include "platform/data/MeshAsset.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshLoader.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneLighting.h"
#include "platform/render/SceneRenderer.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>

namespace {

using namespace scurry;

class NumberingLoader final : public MeshLoader {
  public:
    // Nothing is remembered about the description, so equal descriptions get different numbers.
    // The increment comes first, so the first handle carries 1.
    MeshHandle LoadMesh(const MeshDesc&) override { return {++issued, 1}; }

  private:
    std::uint32_t issued = 0;
};

// Lanes of 50 objects each, every object a mesh renderer with one of a few shared records.
struct Level {
    // The renderers in the world keep raw pointers into these two arrays. Members are destroyed in
    // reverse order, so declaring the arrays before the world keeps them alive until it is gone.
    std::array<MeshAsset, 4> meshes;
    std::array<MaterialAsset, 5> materials;
    World world;
    // Bound from `world`, so it has to stay declared after it.
    Scene& scene = world.ActiveScene();

    explicit Level(int renderers) {
        meshes[1].shape = MeshAsset::Shape::Sphere;
        meshes[2].shape = MeshAsset::Shape::Capsule;
        meshes[3].size = {1.7f, 0.8f, 3.4f};
        for (std::size_t i = 0; i < materials.size(); ++i)
            materials[i].colour = {0.2f * static_cast<float>(i), 0.5f, 0.8f, 1};
        GameObject& camera = scene.CreateObject("Main Camera");
        camera.GetNode().SetLocalPosition({-16, 19, 0});
        camera.GetNode().SetLocalEulerAngles({45, 90, 0});
        camera.AddComponent<Camera>();
        scene.CreateObject("Sun").AddComponent<SceneLighting>();

        constexpr int kPerLane = 50;
        Node* lane = nullptr;
        for (int i = 0; i < renderers; ++i) {
            // True at i = 0 as well, so `lane` is set before the first car takes it as parent.
            if (i % kPerLane == 0) {
                lane = &scene.CreateObject("Lane " + std::to_string(i / kPerLane)).GetNode();
                lane->SetLocalPosition({static_cast<float>(i / kPerLane) * 4, 0, 0});
            }
            // Positions are relative to the lane. Car 73 is in lane 1 (x = 4) at z = 23 * 2 = 46,
            // turned 90 degrees, with mesh 1 and material 3.
            GameObject& object = scene.CreateObject("Car", lane);
            object.GetNode().SetLocalPosition({0, 0.5f, static_cast<float>(i % kPerLane) * 2});
            object.GetNode().SetLocalEulerAngles({0, static_cast<float>(i % 4) * 90, 0});
            auto& renderer = object.AddComponent<MeshRenderer>();
            // Mesh and material repeat every 4 and 5 cars, so 20 cars in a row cover every
            // pairing.
            renderer.mesh = &meshes[static_cast<std::size_t>(i) % meshes.size()];
            renderer.materials.push_back(
                &materials[static_cast<std::size_t>(i) % materials.size()]);
        }
    }
};

void BM_BuildFrameMeshRenderers(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)));
    NumberingLoader loader;
    SceneRenderer sceneRenderer;
    // Level, loader and renderer are made once outside the timed loop, so what they keep from one
    // frame is still there in the next.
    for (auto _ : state)
        benchmark::DoNotOptimize(sceneRenderer.BuildFrame(level.scene, loader, 540, 960));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildFrameMeshRenderers)
    ->ArgName("renderers")
    ->Arg(2000)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
