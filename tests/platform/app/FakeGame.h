// A game for the command line to run: an empty scene with one behaviour that logs the pointer's
// presses and releases by frame, and what the app handed over.
#pragma once

#include "platform/app/GameSetup.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/input/InputService.h"
#include "platform/store/JsonLinesAnalytics.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/store/Stores.h"

#include <optional>
#include <string>

namespace scurry {

class PointerLog : public Behaviour {
    SCURRY_COMPONENT(PointerLog)
  public:
    // One number is drawn at the start and logged, so two runs can be compared by their random
    // sequence: equal seeds should give equal lines.
    void Start() override { Log::Info("game: first draw " + std::to_string(Random::Value())); }
    void Update() override {
        const Pointer& pointer = InputService::Current().GetPointer();
        const std::string frame = "game: frame " + std::to_string(Time::FrameCount());
        // The two checks are independent, so a press and release within one frame log both lines,
        // the down first.
        if (pointer.pressedThisFrame)
            Log::Info(frame + " down at " + std::to_string(pointer.position.x) + " " +
                      std::to_string(pointer.position.y));
        if (pointer.releasedThisFrame) Log::Info(frame + " up");
    }
};

// Results to hand back, such as checkResult and loadResult, are set before the app runs. The other
// fields record what the app called and with which values, to be read afterwards.
class FakeGame final : public GameSetup {
  public:
    int CheckData(const std::filesystem::path& folder, std::ostream& out) override {
        checkedFolder = folder;
        out << "checked\n";
        return checkResult;
    }

    bool Load(World& world, const std::filesystem::path& folder) override {
        loadedFolder = folder;
        // The pointer form of dynamic_cast yields null for another kind of store, so an empty
        // analyticsFile means the analytics do not go to a JSON lines file. The stores must be in
        // place before Load is called.
        auto* analytics = dynamic_cast<JsonLinesAnalytics*>(&Stores::Current().Analytics());
        analyticsFile = analytics != nullptr ? analytics->File() : std::filesystem::path();
        sqlitePreferences =
            dynamic_cast<SqlitePreferenceStore*>(&Stores::Current().Preferences()) != nullptr;
        world.SetBuildList(
            {{"Probe",
              [](Scene& scene) { scene.CreateObject("probe").AddComponent<PointerLog>(); }},
             {"Quiet", [](Scene&) { Log::Info("game: the quiet scene"); }}});
        // The folder, the stores and the build list are already recorded by now, so a test of a
        // failed load can still inspect them.
        if (!loadResult) Log::Error("game: a broken pack");
        return loadResult;
    }

    // A value option, a flag that needs it, and a command, as a game would add them.
    void AddOptions(std::vector<OptionRule>& rules) override {
        // The callbacks write through this, so the game must outlive the rules it adds. The range
        // of 1 to 99 set below keeps the cast to int exact.
        OptionRule levelRule =
            OptionRule::Value("--level", ValueKind::Number, "N", "start at level N",
                              [this](const OptionValue& v) { level = int(v.number); });
        levelRule.min = 1;
        levelRule.max = 99;
        OptionRule loudRule =
            OptionRule::Flag("--loud", "shout the level", [this] { loud = true; });
        // The dependency is given by the option's name, so it must match the spelling used in
        // levelRule.
        loudRule.needs = "--level";
        rules.insert(
            rules.end(),
            {levelRule,
             OptionRule::Value("--dump", ValueKind::Path, "FILE", "say where the layout would go",
                               [this](const OptionValue& v) { dumpFile = v.path; }),
             loudRule,
             OptionRule::Command(
                 "--count", ValueKind::Number, "N", "count to N and quit",
                 [](const OptionValue& n, const Options& options, std::ostream& out) {
                     // Only the last part of the folder is printed, so /default/data shows as data
                     // and the output does not depend on where the folder lies.
                     out << "counted to " << n.number << " in "
                         << options.dataDir.filename().string() << "\n";
                     // A value other than 0 or 1 makes it visible that the command's own result is
                     // passed on.
                     return 3;
                 })});
    }

    void SessionEnded(World&) override { endedAtFrame = Time::FrameCount(); }

    // Nothing is added to draw, so the picture is the red clear colour, which a screenshot can be
    // checked against. The size is that of the latest call, while the count adds up over the
    // calls.
    RenderFrame BuildFrame(GlRenderer&, int width, int height) override {
        ++framesBuilt;
        RenderFrame frame;
        frame.camera.viewportWidth = width;
        frame.camera.viewportHeight = height;
        frame.clearColour = {1, 0, 0, 1};
        builtSize = {width, height};
        return frame;
    }

    std::optional<int> level;
    std::optional<std::filesystem::path> dumpFile;
    bool loud = false;
    // Stays empty until SessionEnded runs, so a session that ended at frame 0 differs from one
    // that did not end.
    std::optional<int> endedAtFrame;
    int checkResult = 0;
    bool loadResult = true;
    std::optional<std::filesystem::path> checkedFolder;
    std::optional<std::filesystem::path> loadedFolder;
    std::filesystem::path analyticsFile;
    bool sqlitePreferences = false;
    int framesBuilt = 0;
    glm::ivec2 builtSize{0};
};

}  // namespace scurry
