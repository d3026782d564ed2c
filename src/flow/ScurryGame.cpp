#include "flow/ScurryGame.h"

#include "flow/GameTypes.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/CheckDataCommand.h"
#include "platform/physics/PhysicsWorld.h"

namespace scurry {

ScurryGame::ScurryGame() : components(GameComponents()), records(GameRecords()) {}

ScurryGame::~ScurryGame() = default;

void ScurryGame::AddOptions(std::vector<OptionRule>& /*rules*/) {}

int ScurryGame::CheckData(const std::filesystem::path& folder, std::ostream& out) {
    return CheckDataCommand(folder, {components, records}, out);
}

namespace {

// The pack names the collision layers and says which pairs ignore each other.
void ApplyLayers(const LayerTable& table, CollisionLayers& layers) {
    std::vector<std::string> names;
    for (int i = 0; i < table.Count(); ++i)
        names.push_back(table.Name(i));
    layers.SetLayerNames(names);
    for (int a = 0; a < table.Count(); ++a)
        for (int b = a; b < table.Count(); ++b)
            layers.SetLayerCollision(a, b, table.Collide(a, b));
}

}  // namespace

bool ScurryGame::Load(World& world, const std::filesystem::path& folder) {
    DataPack::LoadResult loaded = DataPack::Load(folder, {components, records});
    for (const Fault& fault : loaded.faults)
        Log::Write(fault.severity == Severity::Error ? LogLevel::Error : LogLevel::Warning,
                   fault.ToString());
    if (!loaded.pack) return false;
    pack = std::move(loaded.pack);
    ApplyLayers(pack->Layers(), world.Service<PhysicsWorld>().Layers());
    world.SetBuildList(pack->BuildList());
    return true;
}

RenderFrame ScurryGame::BuildFrame(GlRenderer& renderer, int width, int height) {
    return sceneRenderer.BuildFrame(World::Current().ActiveScene(), renderer, width, height);
}

}  // namespace scurry
