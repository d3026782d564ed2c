/*
 * Steps worlds by hand with Frame and checks how a frame divides its time into physics steps and
 * in which order it calls behaviours and services. Small behaviours count their hooks, while the
 * services and Probe write to a journal that is compared as a list. Time and Application are
 * static and act on the test's world, so that world must be alive when they are used. Several
 * tests run a first frame to get the behaviours started before they begin to count.
 */
#include "Probe.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace scurry {
namespace {

using ::testing::ElementsAre;

// DeltaTime is read inside FixedUpdate on purpose: there it gives the length of the physics step,
// not of the frame.
class StepCounter : public Behaviour {
    SCURRY_COMPONENT(StepCounter)
  public:
    int steps = 0;
    float stepDelta = 0;
    void FixedUpdate() override {
        ++steps;
        stepDelta = Time::DeltaTime();
    }
};

/// Counts its hooks, and the frame its Start ran in.
class HookCounter : public Behaviour {
    SCURRY_COMPONENT(HookCounter)
  public:
    // Stays -1 until Start has run, a value no frame count takes.
    int startFrame = -1;
    int steps = 0;
    int updates = 0;
    void Start() override { startFrame = Time::FrameCount(); }
    void FixedUpdate() override { ++steps; }
    void Update() override { ++updates; }
};

/// Makes a HookCounter in its first physics step.
class StepSpawner : public Behaviour {
    SCURRY_COMPONENT(StepSpawner)
  public:
    HookCounter* spawned = nullptr;
    void FixedUpdate() override {
        // The check keeps it to one spawned object, however many steps follow.
        if (!spawned) spawned = &GetScene()->CreateObject("spawned").AddComponent<HookCounter>();
    }
};

class StepCountTest : public ::testing::TestWithParam<int> {};

// One second holds 1 / 0.02 = 50 steps at any frame rate, because time that does not fill a step
// is carried to the next frame. At 30 frames per second a frame holds one or two steps; at 144
// many hold none.
TEST_P(StepCountTest, OneSecondOfScaledTimeRunsFiftyPhysicsSteps) {
    World world;
    StepCounter& counter = world.ActiveScene().CreateObject("c").AddComponent<StepCounter>();
    const int framesPerSecond = GetParam();
    world.Frame(1.0 / framesPerSecond);  // the first frame only starts the behaviour
    // Drops steps run in the first frame. Its remainder stays: at 30 frames per second, 0.0333 s
    // leaves 0.0133 s after one step, too little to add a 51st to the second that follows.
    counter.steps = 0;
    for (int i = 0; i < framesPerSecond; ++i)
        world.Frame(1.0 / framesPerSecond);
    EXPECT_EQ(counter.steps, 50);
    EXPECT_FLOAT_EQ(counter.stepDelta, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, StepCountTest, ::testing::Values(30, 60, 144));

TEST(FrameLoopTest, TimeScaleSlowsScaledTimeAndPhysicsButNotRealTime) {
    World world;
    StepCounter& counter = world.ActiveScene().CreateObject("c").AddComponent<StepCounter>();
    world.Frame(1.0 / 60);
    counter.steps = 0;
    Time::SetTimeScale(0.5f);
    for (int i = 0; i < 60; ++i)
        world.Frame(1.0 / 60);
    // One second at half scale is 0.5 s of game time, which holds 25 steps of 0.02 s. Real time
    // ignores the scale and includes the first frame, hence 61 frames below.
    EXPECT_EQ(counter.steps, 25);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.5f / 60);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f / 60);
    EXPECT_NEAR(world.GetClock().realTime, 61.0 / 60, 1e-9);
}

// An object a physics step makes takes part in the frame's later steps and in its update.
TEST(FrameLoopTest, WhatAPhysicsStepCreatesStartsBeforeTheNextStepAndTheUpdate) {
    World world;
    StepSpawner& spawner = world.ActiveScene().CreateObject("s").AddComponent<StepSpawner>();
    // A frame without time starts the spawner but holds no physics step, so nothing is spawned
    // yet. It still counts, which makes the next one frame 2.
    world.Frame(0);
    world.Frame(0.04);  // two steps: the first makes it, the second already steps it
    ASSERT_NE(spawner.spawned, nullptr);
    EXPECT_EQ(spawner.spawned->startFrame, 2);
    // The counter is made during the first of the two steps and only takes part in the second.
    EXPECT_EQ(spawner.spawned->steps, 1);
    EXPECT_EQ(spawner.spawned->updates, 1);
}

TEST(FrameLoopTest, SettablePhysicsStepLength) {
    World world;
    StepCounter& counter = world.ActiveScene().CreateObject("c").AddComponent<StepCounter>();
    // No time passes here, so no remainder is carried over, and the following second holds 1 /
    // 0.01 = 100 steps.
    world.Frame(0);
    Time::SetFixedDeltaTime(0.01f);
    for (int i = 0; i < 60; ++i)
        world.Frame(1.0 / 60);
    EXPECT_EQ(counter.steps, 100);
}

TEST(FrameLoopTest, ALongFrameRunsEveryStepItHolds) {
    World world;
    StepCounter& counter = world.ActiveScene().CreateObject("c").AddComponent<StepCounter>();
    world.Frame(0);
    world.Frame(5.0);
    // 5 s / 0.02 s = 250 steps in a single frame. A cap on the steps per frame would leave the
    // physics behind the clock.
    EXPECT_EQ(counter.steps, 250);
    EXPECT_NEAR(world.GetClock().fixedTime, world.GetClock().time, 1e-6)
        << "the physics keeps up with the clock";
}

// Created by World::Service, which passes the world to the constructor. The journal can only be
// set after that, and must be set before the first frame, as the hooks use it unchecked.
struct RecordingSystem : WorldSystem {
    static constexpr FramePhase kPhase = FramePhase::Physics;
    explicit RecordingSystem(World&) {}
    std::vector<std::string>* journal = nullptr;
    void BeginFrame(double) override { journal->push_back("system.BeginFrame"); }
    void Simulate(float) override { journal->push_back("system.Simulate"); }
    void Animate(float, float) override { journal->push_back("system.Animate"); }
};

// A service that writes its name and hook to a shared journal; `Phase` is its place.
template <FramePhase Phase>
struct PhasedSystem : WorldSystem {
    static constexpr FramePhase kPhase = Phase;
    // Each phase makes a type of its own with its own static pointer, so it can be set before the
    // service exists. It has to be set before any hook runs.
    static inline std::vector<std::string>* journal = nullptr;
    explicit PhasedSystem(World&) {}
    // An entry is the phase's number followed by the hook, such as "4.Animate" for Animators.
    void Note(const char* hook) { journal->push_back(std::to_string(int(Phase)) + hook); }
    void BeginFrame(double) override { Note(".BeginFrame"); }
    void Simulate(float) override { Note(".Simulate"); }
    void Animate(float, float) override { Note(".Animate"); }
    void SceneUnloading(Scene&) override { Note(".SceneUnloading"); }
};

// Sets the journals first, then creates the services from left to right in the order of Phases, so
// the caller chooses the order of first use. The frame of 0.02 s holds one physics step and
// therefore one Simulate, and the scene load adds SceneUnloading.
template <FramePhase... Phases>
std::vector<std::string> JournalOfAFrameAndALoad(std::vector<std::string>& journal) {
    World world;
    world.SetBuildList({{"Next", {}}});
    ((PhasedSystem<Phases>::journal = &journal), ...);
    (world.Service<PhasedSystem<Phases>>(), ...);
    world.Frame(0.02);
    world.LoadScene(0);
    return journal;
}

TEST(FrameLoopTest, ServicesRunInTheirPhaseWhateverOrderTheyWereFirstUsedIn) {
    using enum FramePhase;
    std::vector<std::string> first, second;
    // The two runs differ only in the order the services are created in, yet both must give the
    // same journal.
    JournalOfAFrameAndALoad<Audio, Animators, Tweens, Input>(first);
    JournalOfAFrameAndALoad<Tweens, Input, Audio, Animators>(second);
    const auto p = [](FramePhase phase, const char* hook) {
        return std::to_string(int(phase)) + hook;
    };
    // Built hook by hook, and within a hook by phase: four hooks times four phases make 16
    // entries. A service does not run through its hooks in one go; each hook passes over all the
    // services before the next begins.
    std::vector<std::string> expected;
    for (const char* hook : {".BeginFrame", ".Simulate", ".Animate", ".SceneUnloading"})
        for (FramePhase phase : {Input, Tweens, Animators, Audio})
            expected.push_back(p(phase, hook));
    EXPECT_EQ(first, expected);
    EXPECT_EQ(second, expected);
}

// Animators pose the characters after the tweens have moved things and before the behaviours'
// after-all-frame-updates hooks read the poses.
TEST(FrameLoopTest, TheAnimatorPhaseFallsBetweenTweensAndAfterAllFrameUpdates) {
    // Phases compare by the order they are declared in, so moving one in the enum changes when its
    // services run.
    EXPECT_LT(FramePhase::Input, FramePhase::UiEvents);
    EXPECT_LT(FramePhase::UiEvents, FramePhase::Physics);
    EXPECT_LT(FramePhase::Tweens, FramePhase::Animators);
    // Declared before the world so that it outlives it, as the probe may still write while the
    // world is torn down.
    std::vector<std::string> journal;
    test::Probe::journal = &journal;
    PhasedSystem<FramePhase::Animators>::journal = &journal;
    World world;
    world.Service<PhasedSystem<FramePhase::Animators>>();
    auto probe = std::make_unique<test::Probe>();
    probe->label = "p";
    world.ActiveScene().CreateObject("p").AddComponent(std::move(probe));
    // Shorter than a physics step, so the journal holds no step between the entries looked up
    // below.
    world.Frame(0.01);
    const auto animate = std::find(journal.begin(), journal.end(), "4.Animate");
    const auto update = std::find(journal.begin(), journal.end(), "p.Update");
    const auto late = std::find(journal.begin(), journal.end(), "p.LateUpdate");
    EXPECT_TRUE(update < animate && animate < late);
}

// A click handled in the UI-events phase may start the first tween of the world.
struct CreatesAServiceInItsHook : WorldSystem {
    static constexpr FramePhase kPhase = FramePhase::UiEvents;
    explicit CreatesAServiceInItsHook(World& w) : world(w) {}
    // Runs in each frame, but only the first call creates the service; later ones find it in
    // place.
    void BeginFrame(double) override { world.Service<PhasedSystem<FramePhase::Input>>(); }
    World& world;
};

TEST(FrameLoopTest, AServiceCreatedInsideAHookJoinsFromTheNextHook) {
    std::vector<std::string> journal;
    PhasedSystem<FramePhase::Input>::journal = &journal;
    World world;
    world.Service<CreatesAServiceInItsHook>();
    world.Frame(0.02);
    // The new service belongs to phase 0, whose turn in BeginFrame has passed by the time it is
    // created, so that hook is missing. It joins at Simulate, which runs because 0.02 s holds one
    // step.
    EXPECT_THAT(journal, ElementsAre("0.Simulate", "0.Animate"));
}

TEST(FrameLoopTest, OneFrameRunsItsStepsInOrder) {
    std::vector<std::string> journal;
    test::Probe::journal = &journal;
    World world;
    world.Service<RecordingSystem>().journal = &journal;
    auto probe = std::make_unique<test::Probe>();
    probe->label = "p";
    world.ActiveScene().CreateObject("p").AddComponent(std::move(probe));
    // Removes whatever adding the probe has written, so the list below covers the frame alone.
    journal.clear();
    world.Frame(0.02);
    // Behaviours start before the first physics step, and their FixedUpdate comes before the
    // services simulate. Animate falls between Update and LateUpdate, so LateUpdate sees the
    // results of the animation.
    EXPECT_THAT(journal,
                ElementsAre("system.BeginFrame", "p.Start", "p.FixedUpdate", "system.Simulate",
                            "p.Update", "system.Animate", "p.LateUpdate"));
}

TEST(FrameLoopTest, FrameCountAndTargetFrameRate) {
    World world;
    // -1 is the value before a target has been set. Setting one through Application changes the
    // field of the world alive at that moment.
    EXPECT_EQ(Application::TargetFrameRate(), -1);
    Application::SetTargetFrameRate(60);
    EXPECT_EQ(world.targetFrameRate, 60);
    world.Frame(0.1);
    world.Frame(0.1);
    // The count goes up once per frame, although each of these is long enough for several physics
    // steps.
    EXPECT_EQ(Time::FrameCount(), 2);
}

}  // namespace
}  // namespace scurry
