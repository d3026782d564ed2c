/*
 * Connects the game to the application: it adds the command-line options, loads the data pack into
 * a world and supplies the autoplayer and the rendered frames. Play, data checks and the tween
 * command use the same two registries, so they accept the same types. The --level option only
 * stores a number; Load later writes it to the world's preferences, where GameManager reads it on
 * waking, so the option has to be handled before Load.
 */
#include "flow/ScurryGame.h"

#include "crowd/BalanceRun.h"
#include "crowd/CrowdAutoplay.h"
#include "flow/GameTypes.h"
#include "level/LayoutDump.h"
#include "platform/app/AppError.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/data/CheckDataCommand.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/Stores.h"
#include "ui/ReanchorTweens.h"

#include <limits>
#include <random>

namespace scurry {

ScurryGame::ScurryGame() : components(GameComponents()), records(GameRecords()) {}

ScurryGame::~ScurryGame() = default;

void ScurryGame::AddOptions(std::vector<OptionRule>& rules) {
    OptionRule levelRule = OptionRule::Value(
        "--level", ValueKind::Number, "N", "play level N (from 1) instead of the saved one",
        [this](const OptionValue& value) { level = static_cast<int>(value.number); });
    // The upper bound keeps the conversion to int in range, and the lower one matches the first
    // level of a fresh store.
    levelRule.min = 1;
    levelRule.max = std::numeric_limits<int>::max();
    rules.push_back(std::move(levelRule));
    OptionRule balance = OptionRule::Command(
        "--balance", ValueKind::Number, "N",
        "the autoplayer plays N levels headless from a fresh store (--seed): a table per "
        "difficulty row; the save is not touched",
        [this](const OptionValue& count, const Options& options, std::ostream& out) {
            // Without --seed a random one is drawn; printing it lets the same run be repeated.
            const std::uint64_t seed = options.seed.value_or(std::random_device{}());
            out << "balance: " << count.number << " levels, seed " << seed << "\n";
            PrintBalance(RunBalance(*this, options.dataDir, static_cast<int>(count.number), seed),
                         out);
            return 0;
        });
    balance.min = 1;
    balance.max = 100000;
    rules.push_back(std::move(balance));
    rules.push_back(OptionRule::Command(
        "--dump-layout", ValueKind::Path, "FILE",
        "write the level that --seed and --level (default 1) give as JSON; runs no frame",
        [this](const OptionValue& file, const Options& options, std::ostream&) {
            // Seeding comes before the load and the layout, so random draws in either follow from
            // the given seed.
            Random::Seed(options.seed.value_or(std::random_device{}()));
            World world;
            // Load has already logged each fault by now, so the error only needs to name the
            // folder.
            if (!Load(world, options.dataDir))
                throw AppError(options.dataDir.string() + ": the pack has errors");
            DumpLayout(world, level.value_or(1), file.path);
            return 0;
        }));
    // The flag only sets reanchorWrite, which the command below reads when it runs. Without it the
    // changes are printed but not saved.
    OptionRule write = OptionRule::Flag("--write", "with --reanchor-tweens, save the changes",
                                        [this] { reanchorWrite = true; });
    write.needs = "--reanchor-tweens";
    rules.push_back(OptionRule::Command(
        "--reanchor-tweens", ValueKind::Path, "DIR",
        "line up the move values of animated UI records with their objects; prints the changes",
        [this](const OptionValue& dir, const Options&, std::ostream& out) {
            return ReanchorTweensCommand(dir.path, {components, records}, reanchorWrite, out);
        }));
    rules.push_back(write);
}

// Checks a folder against the registries alone; it needs no world and leaves the loaded pack in
// place.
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
    // Starting b at a visits each pair once, a layer with itself included: three layers take six
    // calls instead of nine. This relies on collision between two layers being mutual.
    for (int a = 0; a < table.Count(); ++a)
        for (int b = a; b < table.Count(); ++b)
            layers.SetLayerCollision(a, b, table.Collide(a, b));
}

// Nothing of a level lies more than a metre or two below the road: a member sunk in water or
// thrown off the side is out of the game, and stops here. Deep enough that the lost view, which
// follows the last member down for the 1.7 s before the lose screen, sees it still falling.
constexpr float kFallLimit = -25;

}  // namespace

// Faults are logged even when loading succeeds, and the presence of a pack, not of faults, decides
// the result. On failure the world and the current pack are left untouched.
bool ScurryGame::Load(World& world, const std::filesystem::path& folder) {
    DataPack::LoadResult loaded = DataPack::Load(folder, {components, records});
    for (const Fault& fault : loaded.faults)
        Log::Write(fault.severity == Severity::Error ? LogLevel::Error : LogLevel::Warning,
                   fault.ToString());
    if (!loaded.pack) return false;
    // Moved into the member first, because the steps below read through it and the pack must
    // outlive this call.
    pack = std::move(loaded.pack);
    PhysicsWorld& physics = world.Service<PhysicsWorld>();
    ApplyLayers(pack->Layers(), physics.Layers());
    physics.SetFallLimit(kFallLimit);
    world.SetBuildList(pack->BuildList());
    // The session's store is in memory (KeepsProgress) unless --prefs named a file for it.
    if (level) world.Service<Stores>().Preferences().SetInt("Level", *level);
    return true;
}

// The number passed in is not used: the script is built without arguments, so two calls give equal
// starting scripts.
std::unique_ptr<PointerScript> ScurryGame::MakeAutoplay(std::uint64_t) {
    return std::make_unique<CrowdAutoplay>();
}

RenderFrame ScurryGame::BuildFrame(GlRenderer& renderer, int width, int height) {
    // Asks for the active scene on each call, so a scene change shows up in the next frame without
    // further steps here.
    return sceneRenderer.BuildFrame(World::Current().ActiveScene(), renderer, width, height);
}

}  // namespace scurry
