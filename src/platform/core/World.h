// The world advances everything by one call per frame, Frame(realSeconds), in this order:
// engine services' frame start (input, UI events), before-first-frame hooks, physics steps
// (every-physics-step hooks, simulation, contact hooks), every-frame hooks, timed sequences,
// tweens, animators, after-all-frame-updates hooks, deferred destructions, then a requested
// scene load. Each service declares its FramePhase; within a hook they run in phase order.
// Behaviours made during a physics step get their before-first-frame hook before the next
// step, or before the every-frame hooks after the last.
#pragma once

#include "platform/core/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace scurry {

class SequenceScheduler;

/// Where an engine service's hooks run among the other services', in the frame order above.
/// A service declares its phase as `static constexpr FramePhase kPhase`; the world runs every
/// hook of its services sorted by phase, whatever order they were first used in, so the game, a
/// test and a tool see the same frame. Add a phase here for a new kind of service.
enum class FramePhase {
    Input,      ///< device state for the frame (BeginFrame)
    UiEvents,   ///< pointer events to the UI, once the input is read (BeginFrame)
    Physics,    ///< the simulation of each physics step and its contact hooks (Simulate)
    Tweens,     ///< tweens, after the timed sequences (Animate)
    Animators,  ///< animator poses: after the tweens, before after-all-frame-updates (Animate)
    Audio,      ///< the sounds the frame's hooks asked for, after everything that moves
    Passive,    ///< no frame work: the stores (preferences, analytics, haptics), world events
};

/// An engine service plugged into the frame loop (physics, tweens, input, UI events...).
class WorldSystem {
  public:
    virtual ~WorldSystem() = default;
    /// Start of the frame, before any hook; `realSeconds` is the unscaled frame time.
    virtual void BeginFrame(double /*realSeconds*/) {}
    /// One physics step of `step` seconds, after the every-physics-step hooks.
    virtual void Simulate(float /*step*/) {}
    /// The tween step: `scaled` follows the time scale, `real` does not.
    virtual void Animate(float /*scaled*/, float /*real*/) {}
    /// The scene is about to be torn down and replaced.
    virtual void SceneUnloading(Scene&) {}
};

/// Timing state; read it through Time:: from game code.
struct Clock {
    double time = 0;          // seconds of scaled time since the world began
    double realTime = 0;      // seconds of real time since the world began
    double fixedTime = 0;     // scaled time of the last physics step
    float deltaTime = 0;      // scaled frame time
    float realDeltaTime = 0;  // unscaled frame time
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    double accumulator = 0;
    int frameCount = 0;
    bool inPhysicsStep = false;
};

/// A scene of the build list: its name and how to fill it.
struct SceneDefinition {
    std::string name;
    std::function<void(Scene&)> build;
};

/// Reports when an asynchronous scene load has finished.
class SceneLoad {
  public:
    bool IsDone() const { return done; }

  private:
    friend class World;
    bool done = false;
};

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world that game code talks to; the most recently created one still alive.
    static World& Current();
    static bool Exists();

    /// Advances one frame of `realSeconds` of real time (scaled by the time scale).
    void Frame(double realSeconds);

    Scene& ActiveScene() const { return *scene; }
    Clock& GetClock() { return clock; }
    const Clock& GetClock() const { return clock; }
    SequenceScheduler& Sequences() const { return *sequences; }

    /// The engine service of type S, created on first use. It runs in the place its
    /// `S::kPhase` gives it; services of one phase run in the order they were created.
    template <class S>
    S& Service() {
        static_assert(std::is_same_v<const FramePhase, decltype(S::kPhase)>,
                      "a service declares its place: static constexpr FramePhase kPhase");
        for (auto& [type, system] : systems)
            if (type == typeid(S)) return static_cast<S&>(*system);
        auto created = std::make_unique<S>(*this);
        S& result = *created;
        systems.emplace_back(typeid(S), std::move(created));
        AddToFrame(result, S::kPhase);
        return result;
    }
    template <class S>
    S* FindService() const {
        for (auto& [type, system] : systems)
            if (type == typeid(S)) return static_cast<S*>(system.get());
        return nullptr;
    }

    // Scenes: a build list, loaded by index or name; a load replaces the current scene at the end
    // of the frame it was asked in (at once when asked outside a frame).
    void SetBuildList(std::vector<SceneDefinition> scenes);
    const std::vector<SceneDefinition>& BuildList() const { return buildList; }
    void LoadScene(int buildIndex);
    void LoadScene(std::string_view name);
    std::shared_ptr<SceneLoad> LoadSceneAsync(int buildIndex);
    int ActiveSceneIndex() const { return sceneIndex; }

    /// The frame rate the window driver aims at; 0 or less leaves it at its own default (60).
    /// The headless driver runs as fast as it can whatever this says.
    int targetFrameRate = -1;
    /// The screen (window) size in pixels, as the window driver last set it.
    int screenWidth = 1080;
    int screenHeight = 1920;

  private:
    void AddToFrame(WorldSystem& system, FramePhase phase);
    void EachService(const std::function<void(WorldSystem&)>& hook);
    void ReplaceScene(int buildIndex);
    void RunPhysicsSteps();

    Clock clock;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<SequenceScheduler> sequences;
    /// In creation order, which is also the reverse of their destruction order.
    std::vector<std::pair<std::type_index, std::unique_ptr<WorldSystem>>> systems;
    /// The same services in phase order, as the frame runs them.
    std::vector<std::pair<FramePhase, WorldSystem*>> framed;
    std::vector<SceneDefinition> buildList;
    int sceneIndex = -1;
    int requestedScene = -1;
    std::shared_ptr<SceneLoad> requestedLoad;
    bool inFrame = false;
    World* previous;
};

/// Game-facing time queries on the current world. While physics-step and contact hooks run,
/// DeltaTime is the physics step length.
namespace Time {
float DeltaTime();
float UnscaledDeltaTime();
double Now();
double RealTime();
float TimeScale();
void SetTimeScale(float scale);
float FixedDeltaTime();
void SetFixedDeltaTime(float seconds);
int FrameCount();
}  // namespace Time

namespace Screen {
int Width();
int Height();
}  // namespace Screen

namespace Application {
int TargetFrameRate();
void SetTargetFrameRate(int framesPerSecond);
}  // namespace Application

}  // namespace scurry
