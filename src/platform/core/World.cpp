#include "platform/core/World.h"

#include "platform/core/Log.h"
#include "platform/sequence/SequenceScheduler.h"

#include <algorithm>
#include <cassert>
#include <string>

namespace scurry {

namespace {
World* current = nullptr;
// Sums of frame times drift by a few ulps; a step or a wait that is due "now" must not slip a
// frame.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

World::World() : sequences(std::make_unique<SequenceScheduler>(clock)), previous(current) {
    current = this;
    scene = std::make_unique<Scene>(*this, "Untitled");
}

World::~World() {
    scene.reset();
    sequences.reset();
    framed.clear();
    while (!systems.empty())
        systems.pop_back();
    current = previous;
}

World& World::Current() {
    assert(current && "no World exists");
    return *current;
}

bool World::Exists() {
    return current != nullptr;
}

void World::Frame(double realSeconds) {
    inFrame = true;
    clock.realDeltaTime = static_cast<float>(realSeconds);
    clock.deltaTime = static_cast<float>(realSeconds * clock.timeScale);
    clock.time += clock.deltaTime;
    clock.realTime += realSeconds;
    ++clock.frameCount;

    EachService([&](WorldSystem& system) { system.BeginFrame(realSeconds); });
    // Before-first-frame hooks run before each physics step and once more before the updates,
    // so that what a step or its contacts create takes part in the rest of the frame.
    RunPhysicsSteps();
    scene->lifecycle.RunStarts();
    scene->lifecycle.RunUpdates();
    sequences->ResumeDue();
    EachService([&](WorldSystem& system) { system.Animate(clock.deltaTime, clock.realDeltaTime); });
    scene->lifecycle.RunLateUpdates();
    scene->lifecycle.FlushDestroyed();
    inFrame = false;

    if (requestedScene >= 0) {
        int index = requestedScene;
        requestedScene = -1;
        ReplaceScene(index);
    }
}

void World::AddToFrame(WorldSystem& system, FramePhase phase) {
    auto after = std::upper_bound(framed.begin(), framed.end(), phase,
                                  [](FramePhase p, const auto& entry) { return p < entry.first; });
    framed.insert(after, {phase, &system});
}

void World::EachService(const std::function<void(WorldSystem&)>& hook) {
    // A hook may create a service (a button's click starts the first tween); the new one joins
    // from the next hook on, and the list walked here stays whole.
    const std::vector<std::pair<FramePhase, WorldSystem*>> snapshot = framed;
    for (const auto& [phase, system] : snapshot)
        hook(*system);
}

void World::RunPhysicsSteps() {
    const double step = clock.fixedDeltaTime;
    clock.accumulator += clock.deltaTime;
    // Every step the frame holds, however long: the window's own frames are kept short (its pacer
    // cuts a stall to a tenth of a second), and a caller that hands over a whole second expects
    // the physics to have lived that second with the clock.
    while (clock.accumulator + kTimeEpsilon >= step) {
        scene->lifecycle.RunStarts();
        clock.inPhysicsStep = true;
        scene->lifecycle.RunFixedUpdates();
        EachService([&](WorldSystem& system) { system.Simulate(clock.fixedDeltaTime); });
        clock.inPhysicsStep = false;
        clock.accumulator -= step;
        clock.fixedTime += step;
    }
    if (clock.accumulator < 0) clock.accumulator = 0;
}

void World::SetBuildList(std::vector<SceneDefinition> scenes) {
    buildList = std::move(scenes);
}

void World::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList.size())) {
        Log::Error("no scene with build index " + std::to_string(buildIndex));
        return;
    }
    if (inFrame) {
        requestedScene = buildIndex;
    } else {
        ReplaceScene(buildIndex);
    }
}

void World::LoadScene(std::string_view name) {
    for (std::size_t i = 0; i < buildList.size(); ++i) {
        if (buildList[i].name == name) {
            LoadScene(static_cast<int>(i));
            return;
        }
    }
    Log::Error("no scene named \"" + std::string(name) + "\" in the build list");
}

std::shared_ptr<SceneLoad> World::LoadSceneAsync(int buildIndex) {
    auto load = std::make_shared<SceneLoad>();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList.size())) {
        Log::Error("no scene with build index " + std::to_string(buildIndex));
        return load;
    }
    requestedScene = buildIndex;
    requestedLoad = load;
    return load;
}

void World::ReplaceScene(int buildIndex) {
    EachService([&](WorldSystem& system) { system.SceneUnloading(*scene); });
    scene.reset();
    const SceneDefinition& definition = buildList[buildIndex];
    scene = std::make_unique<Scene>(*this, definition.name);
    sceneIndex = buildIndex;
    {
        ConstructionScope scope(*scene);
        if (definition.build) definition.build(*scene);
    }
    if (requestedLoad) {
        requestedLoad->done = true;
        requestedLoad.reset();
    }
}

namespace Time {
float DeltaTime() {
    const Clock& c = World::Current().GetClock();
    return c.inPhysicsStep ? c.fixedDeltaTime : c.deltaTime;
}
float UnscaledDeltaTime() {
    return World::Current().GetClock().realDeltaTime;
}
double Now() {
    return World::Current().GetClock().time;
}
double RealTime() {
    return World::Current().GetClock().realTime;
}
float TimeScale() {
    return World::Current().GetClock().timeScale;
}
void SetTimeScale(float scale) {
    World::Current().GetClock().timeScale = scale < 0 ? 0 : scale;
}
float FixedDeltaTime() {
    return World::Current().GetClock().fixedDeltaTime;
}
void SetFixedDeltaTime(float seconds) {
    if (seconds > 0) World::Current().GetClock().fixedDeltaTime = seconds;
}
int FrameCount() {
    return World::Current().GetClock().frameCount;
}
}  // namespace Time

namespace Screen {
int Width() {
    return World::Current().screenWidth;
}
int Height() {
    return World::Current().screenHeight;
}
}  // namespace Screen

namespace Application {
int TargetFrameRate() {
    return World::Current().targetFrameRate;
}
void SetTargetFrameRate(int framesPerSecond) {
    World::Current().targetFrameRate = framesPerSecond;
}
}  // namespace Application

}  // namespace scurry
