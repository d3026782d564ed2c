#include "platform/app/App.h"

#include "platform/app/AppError.h"
#include "platform/app/Autoplay.h"
#include "platform/app/CommandLine.h"
#include "platform/app/GameSetup.h"
#include "platform/app/GameView.h"
#include "platform/app/HeadlessDriver.h"
#include "platform/app/InputFeed.h"
#include "platform/app/InputRecorder.h"
#include "platform/app/InputRecording.h"
#include "platform/app/InputReplay.h"
#include "platform/app/SdlRumbleHaptics.h"
#include "platform/app/WindowDriver.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/render/RenderError.h"
#include "platform/store/JsonLinesAnalytics.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/SilentHaptics.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/store/Stores.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <random>

namespace scurry {

namespace {

namespace fs = std::filesystem;

constexpr const char* kNoDisplayNotice =
    "Scurry plays in a window: hold the mouse button, a finger or a gamepad's south button to "
    "make the crowd run, release to stop. That needs a display, and {why}. Start it from a "
    "desktop session, or under a virtual display from the checkout with `xvfb-run -a bash "
    "scripts/play` (Debian's xvfb package: `sudo apt-get install xvfb`). Meanwhile, here is "
    "{what}, headless.\n";

// A data/ folder installed beside the binary wins over the one the build was made from.
fs::path DefaultDataDir() {
    std::error_code ignored;
    const fs::path beside = fs::read_symlink("/proc/self/exe", ignored).parent_path() / "data";
    if (fs::is_directory(beside, ignored)) return beside;
    return SCURRY_DEFAULT_DATA_DIR;
}

bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

void PrintNoDisplayNotice(std::ostream& out, const std::string& why, bool replay) {
    std::string notice = kNoDisplayNotice;
    notice.replace(notice.find("{why}"), 5, why);
    notice.replace(notice.find("{what}"), 6, replay ? "the replay" : "the autoplay demo");
    // Before the demo's log lines, which go to the unbuffered stderr.
    out << notice << std::flush;
}

// The demo that stands in for the window reports nothing to the publisher.
class SilentAnalytics final : public AnalyticsSink {
  public:
    void LevelStarted(std::string) override {}
    void LevelFinished(bool, float, std::string) override {}
};

// Only a person's own play in a window keeps the person's progress: the demo, headless runs,
// the autoplayer and replays neither read nor change it, unless --prefs names a file for them.
bool KeepsTheSave(const Options& options, bool demo) {
    return options.prefsFile ||
           !(demo || options.headless || options.autoplay || options.replayFile);
}

void InstallMemoryStores(World& world) {
    Stores& stores = world.Service<Stores>();
    stores.SetPreferences(std::make_unique<MemoryPreferenceStore>());
    stores.SetAnalytics(std::make_unique<SilentAnalytics>());
    stores.SetHaptics(std::make_unique<SilentHaptics>());
    Log::Info("progress is kept in memory for this session (give --prefs FILE to keep it)");
}

void InstallStores(World& world, const Options& options, bool rumble) {
    const fs::path prefs = options.prefsFile.value_or(SqlitePreferenceStore::DefaultPath());
    const fs::path folder = prefs.has_parent_path() ? prefs.parent_path() : fs::path(".");
    Stores& stores = world.Service<Stores>();
    const auto place = options.prefsFile ? SqlitePreferenceStore::Place::NamedByPlayer
                                         : SqlitePreferenceStore::Place::GameFolder;
    stores.SetPreferences(std::make_unique<SqlitePreferenceStore>(prefs, WarnToStderr, place));
    stores.SetAnalytics(std::make_unique<JsonLinesAnalytics>(folder));
    if (rumble)
        stores.SetHaptics(std::make_unique<SdlRumbleHaptics>());
    else
        stores.SetHaptics(std::make_unique<SilentHaptics>());
}

// Everything a session needs before its first frame, opened up front so that a bad file or a
// missing GL context stops the run before anything is played.
struct Session {
    Options options;
    std::uint64_t seed = 0;
    std::unique_ptr<InputReplay> replay;
    std::unique_ptr<InputRecorder> recorder;
    std::unique_ptr<WindowDriver> window;
    std::unique_ptr<GameView> offscreen;
    bool demo = false;  ///< the headless demo, standing in for a window that could not open
};

// The picture and the sound are written after the last frame; a path that can never take them
// fails now.
void CheckOutputFile(const fs::path& file, const char* what) {
    std::error_code ignored;
    if (fs::is_directory(file, ignored))
        throw AppError(file.string() + ": is a folder, not " + what);
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ignored))
        throw AppError(file.string() + ": no such folder " + folder.string());
}

void OpenFiles(Session& session) {
    Options& options = session.options;
    std::error_code ignored;
    if (!fs::is_directory(options.dataDir, ignored))
        throw AppError(options.dataDir.string() + ": no such data folder");
    RecordingHeader recorded;
    if (options.replayFile) {
        session.replay =
            std::make_unique<InputReplay>(LoadInputRecording(*options.replayFile, &recorded));
    }
    // A replay starts the game it recorded, unless the command line says otherwise.
    session.seed = options.seed ? *options.seed : recorded.seed.value_or(std::random_device{}());
    if (!options.scene) options.scene = recorded.scene;
    if (options.screenshotFile) CheckOutputFile(*options.screenshotFile, "a picture file");
    if (options.audioFile) CheckOutputFile(*options.audioFile, "a sound file");
    if (options.recordFile)
        session.recorder =
            InputRecorder::Create(*options.recordFile, {session.seed, options.scene});
}

// A window when one can be had; otherwise the notice, and the run turns into the headless demo.
void OpenWindow(Session& session, std::ostream& out) {
    Options& options = session.options;
    if (options.headless) return;
    std::string why = "none was found (DISPLAY and WAYLAND_DISPLAY are unset)";
    if (HasDisplay()) {
        try {
            session.window = WindowDriver::Open(SCURRY_FONT_FILE);
            return;
        } catch (const RenderError& error) {
            why = std::string("the window could not open (") + error.what() + ")";
        }
    }
    PrintNoDisplayNotice(out, why, options.replayFile.has_value());
    session.demo = true;
    options.headless = true;
    options.autoplay = !options.replayFile;
}

void OpenOffscreen(Session& session) {
    if (!session.options.headless || !session.options.screenshotFile) return;
    try {
        session.offscreen = GameView::Open({}, SCURRY_FONT_FILE);
    } catch (const RenderError& error) {
        throw AppError(std::string("--screenshot needs an OpenGL 3.3 context: ") + error.what());
    }
}

std::unique_ptr<PointerScript> MakeAutoplay(const Session& session, GameSetup& game) {
    if (!session.options.autoplay) return nullptr;
    return game.MakeAutoplay(session.seed);
}

int HeadlessFrames(const Session& session) {
    if (session.options.frames) return *session.options.frames;
    // A recording longer than the default plays to its end.
    const int lastFrame = session.replay ? session.replay->LastFrame() : -1;
    return std::max(HeadlessRun::kDefaultFrames, lastFrame + 1);
}

void WriteScreenshot(const Session& session, GameSetup& game) {
    const fs::path& file = *session.options.screenshotFile;
    Bitmap picture;
    if (session.window) {
        picture = session.window->Picture();
    } else {
        session.offscreen->Draw(game);
        picture = session.offscreen->Picture();
    }
    if (picture.IsEmpty()) throw AppError("--screenshot: no frame was drawn");
    WritePng(file.string(), picture);
}

// The first scene of the build list, or the one --scene names.
void OpenFirstScene(World& world, const Options& options) {
    const std::vector<SceneDefinition>& scenes = world.BuildList();
    if (scenes.empty()) throw AppError(options.dataDir.string() + ": the build list is empty");
    if (!options.scene) {
        world.LoadScene(0);
        return;
    }
    std::string names;
    for (size_t i = 0; i < scenes.size(); ++i) {
        if (scenes[i].name == *options.scene) {
            world.LoadScene(static_cast<int>(i));
            return;
        }
        names += (i == 0 ? "" : ", ") + scenes[i].name;
    }
    throw AppError("--scene: no scene '" + *options.scene +
                   "' in the build list (scenes: " + names + ")");
}

// The sound card in a window; a headless run is silent, or renders its sound for --record-audio.
// Without a device the game plays on in silence, after one warning.
RecordingAudio* InstallAudio(World& world, const Session& session) {
    AudioService& audio = world.Service<AudioService>();
    if (session.options.audioFile) {
        auto recording = std::make_unique<RecordingAudio>(true);
        RecordingAudio* kept = recording.get();
        audio.SetOutput(std::move(recording));
        return kept;
    }
    std::string why = "a headless run plays no sound";
    if (session.window) {
        if (auto device = OpenAudioDevice(audio.Mixer(), why)) {
            audio.SetOutput(std::move(device));
            return nullptr;
        }
        Log::Warning("sound: no audio device (" + why + "); the game plays on without sound");
    }
    audio.SetOutput(std::make_unique<SilentAudio>());
    return nullptr;
}

void WriteSound(const Session& session, const RecordingAudio& recording) {
    try {
        recording.WriteWav(*session.options.audioFile);
    } catch (const std::runtime_error& error) {
        throw AppError(std::string("--record-audio: ") + error.what());
    }
}

// Loads the pack. A refused pack's faults are in the log as it reads them; in a window they also
// show in a message box, since the player may not be looking at a terminal.
void LoadPack(Session& session, World& world, GameSetup& game) {
    const LogCapture faults(LogCapture::Echo::On);
    if (game.Load(world, session.options.dataDir)) return;
    const std::string folder = session.options.dataDir.string();
    const std::string broken = folder + ": the data pack is broken";
    if (session.window) {
        std::string text;
        for (const LogLine& line : faults.Lines())
            if (line.level >= LogLevel::Warning) text += line.text + "\n";
        session.window->ShowError("Scurry cannot start", broken + ".\n\n" + text);
    }
    throw AppError(broken + "; --check-data " + folder + " lists every fault");
}

int Play(Session& session, GameSetup& game) {
    Random::Seed(session.seed);
    World world;
    if (KeepsTheSave(session.options, session.demo) &&
        (session.options.prefsFile || game.KeepsProgress()))
        InstallStores(world, session.options, session.window != nullptr);
    else
        InstallMemoryStores(world);
    RecordingAudio* sound = InstallAudio(world, session);
    LoadPack(session, world, game);
    OpenFirstScene(world, session.options);
    Log::Info("seed " + std::to_string(session.seed) +
              " (give it to --seed, with the same input, to play this game again)");
    InputFeed feed(world, session.recorder.get());
    const std::unique_ptr<PointerScript> autoplay = MakeAutoplay(session, game);
    PointerScript* script = autoplay.get();
    if (session.replay) script = session.replay.get();
    if (session.window)
        session.window->Run(world, game, feed, {session.options.frames, script});
    else
        RunHeadless(world, feed, {.frames = HeadlessFrames(session), .script = script});
    if (session.recorder) session.recorder->Flush();
    game.SessionEnded(world);
    if (session.options.screenshotFile) WriteScreenshot(session, game);
    if (sound) WriteSound(session, *sound);
    return 0;
}

int Run(const std::vector<std::string>& args, GameSetup& game, std::ostream& out) {
    const std::vector<std::string_view> views(args.begin(), args.end());
    const fs::path defaultDataDir = DefaultDataDir();
    std::vector<OptionRule> gameRules;
    game.AddOptions(gameRules);
    Session session;
    session.options = CommandLine::Parse(views, defaultDataDir, gameRules);
    if (session.options.showHelp) {
        out << CommandLine::HelpText(defaultDataDir, gameRules);
        return 0;
    }
    if (session.options.showVersion) {
        out << "scurry " << SCURRY_VERSION << "\n";
        return 0;
    }
    if (session.options.checkDataDir) return game.CheckData(*session.options.checkDataDir, out);
    if (const OptionRule* command = session.options.command)
        return command->command(session.options.commandValue, session.options, out);
    OpenFiles(session);
    OpenWindow(session, out);
    OpenOffscreen(session);
    return Play(session, game);
}

}  // namespace

int RunApp(const std::vector<std::string>& args, GameSetup& game, std::ostream& out,
           std::ostream& err) {
    try {
        return Run(args, game, out);
    } catch (const AppError& error) {
        err << "scurry: " << error.what() << "\n";
        return 2;
    } catch (const RenderError& error) {
        err << "scurry: " << error.what() << "\n";
        return 2;
    } catch (const PreferenceFileRefused& error) {
        err << "scurry: " << error.what() << "\n";
        return 2;
    } catch (const std::exception& error) {
        err << "scurry: unexpected error: " << error.what() << "\n";
        return 1;
    }
}

int RunApp(int argc, char** argv, GameSetup& game) {
    return RunApp(std::vector<std::string>(argv + std::min(argc, 1), argv + argc), game, std::cout,
                  std::cerr);
}

}  // namespace scurry
