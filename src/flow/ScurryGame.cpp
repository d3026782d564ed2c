#include "flow/ScurryGame.h"

#include "flow/GameTypes.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/CheckDataCommand.h"

namespace scurry {

ScurryGame::ScurryGame() : components(GameComponents()), records(GameRecords()) {}

ScurryGame::~ScurryGame() = default;

int ScurryGame::CheckData(const std::filesystem::path& folder, std::ostream& out) {
    return CheckDataCommand(folder, {components, records}, out);
}

bool ScurryGame::Load(World& world, const std::filesystem::path& folder) {
    DataPack::LoadResult loaded = DataPack::Load(folder, {components, records});
    for (const Fault& fault : loaded.faults)
        Log::Write(fault.severity == Severity::Error ? LogLevel::Error : LogLevel::Warning,
                   fault.ToString());
    if (!loaded.pack) return false;
    pack = std::move(loaded.pack);
    world.SetBuildList(pack->BuildList());
    world.LoadScene(0);
    return true;
}

RenderFrame ScurryGame::BuildFrame(GlRenderer& renderer, int width, int height) {
    return sceneRenderer.BuildFrame(World::Current().ActiveScene(), renderer, width, height);
}

}  // namespace scurry
