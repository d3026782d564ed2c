// The game as the command line runs it: its data types, its pack and the picture of a frame.
#pragma once

#include "platform/app/GameSetup.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/data/DataPack.h"
#include "platform/data/RecordRegistry.h"
#include "platform/render/SceneRenderer.h"

#include <memory>
#include <optional>

namespace scurry {

class ScurryGame final : public GameSetup {
  public:
    ScurryGame();
    ~ScurryGame() override;

    /// The game's options: each subsystem adds its rules here (values kept in its own object).
    void AddOptions(std::vector<OptionRule>& rules) override;
    int CheckData(const std::filesystem::path& folder, std::ostream& out) override;
    bool Load(World& world, const std::filesystem::path& folder) override;
    RenderFrame BuildFrame(GlRenderer& renderer, int width, int height) override;
    /// The crowd's autoplayer, which watches the traffic.
    std::unique_ptr<PointerScript> MakeAutoplay(std::uint64_t seed) override;
    /// A session at a level asked for keeps its progress in memory.
    bool KeepsProgress() const override { return !level; }

  private:
    ComponentRegistry components;
    RecordRegistry records;
    std::unique_ptr<DataPack> pack;
    /// --level: the level number asked for on the command line.
    std::optional<int> level;
    SceneRenderer sceneRenderer;
    /// --write: --reanchor-tweens saves what it changes.
    bool reanchorWrite = false;
};

}  // namespace scurry
