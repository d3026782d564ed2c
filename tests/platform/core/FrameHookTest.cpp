// The frame passes call only the behaviours whose type overrides the pass's hook, in the order the
// behaviours were added, whatever mix of types the scene holds.
#include "Probe.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace scurry {
namespace {

using test::Probe;
using ::testing::ElementsAre;

std::vector<std::string>* journal = nullptr;

void Note(const std::string& entry) {
    if (journal) journal->push_back(entry);
}

// Its hook is private: the frame loop still finds it.
class LateOnly : public Behaviour {
    SCURRY_COMPONENT(LateOnly)
    void LateUpdate() override { Note("late.LateUpdate"); }
};

// A type that only holds data: no pass calls it.
class Quiet : public Behaviour {
    SCURRY_COMPONENT(Quiet)
};

// Overrides Update on its own, without naming itself: the frame loop calls it all the same.
class Unnamed : public Quiet {
  public:
    void Update() override { Note("unnamed.Update"); }
};

// Overloads its hook's name: read as an override.
class Overloaded : public Behaviour {
    SCURRY_COMPONENT(Overloaded)
  public:
    void Update() override { Note("overloaded.Update"); }
    void Update(int) {}
};

// Disables or destroys the next behaviour in its Update, before that one's turn in the pass.
class Interrupter : public Behaviour {
    SCURRY_COMPONENT(Interrupter)
  public:
    Ref<Behaviour> target;
    bool destroy = false;
    void Update() override {
        if (!target) return;
        if (destroy) {
            Destroy(*target);
        } else {
            target->SetEnabled(false);
        }
        target = nullptr;
    }
};

class FrameHookTest : public ::testing::Test {
  protected:
    std::vector<std::string> entries;  // outlives the world, whose teardown still writes to it
    World world;
    Scene& scene = world.ActiveScene();

    FrameHookTest() {
        journal = &entries;
        Probe::journal = &entries;
    }
    ~FrameHookTest() override {
        journal = nullptr;
        Probe::journal = nullptr;
    }

    Probe& AddProbe(GameObject& object, std::string label) {
        auto probe = std::make_unique<Probe>();
        probe->label = std::move(label);
        return static_cast<Probe&>(object.AddComponent(std::move(probe)));
    }

    /// The hooks of a frame holding one physics step, after a first frame that starts everyone.
    std::vector<std::string> HooksOfTheNextFrame() {
        entries.clear();
        world.Frame(kStep);
        return entries;
    }
    static constexpr double kStep = 0.02;
};

TEST_F(FrameHookTest, EachTypeIsListedForTheHooksItOverrides) {
    GameObject& object = scene.CreateObject("o");
    EXPECT_EQ(object.GetNode().FrameHooks(), 0);
    EXPECT_EQ(object.AddComponent<Quiet>().FrameHooks(), 0);
    EXPECT_EQ(object.AddComponent<LateOnly>().FrameHooks(), Bit(FrameHook::LateUpdate));
    EXPECT_EQ(object.AddComponent<Unnamed>().FrameHooks(), kEveryFrameHook);
    EXPECT_EQ(AddProbe(object, "p").FrameHooks(), kEveryFrameHook);
}

TEST_F(FrameHookTest, MixedTypesRunInTheOrderTheyWereAdded) {
    GameObject& first = scene.CreateObject("first");
    AddProbe(first, "a");
    first.AddComponent<LateOnly>();
    first.AddComponent<Quiet>();
    GameObject& second = scene.CreateObject("second");
    second.AddComponent<Unnamed>();
    AddProbe(second, "b");
    second.AddComponent<Overloaded>();
    world.Frame(kStep);

    EXPECT_THAT(
        HooksOfTheNextFrame(),
        ElementsAre("a.FixedUpdate", "b.FixedUpdate", "a.Update", "unnamed.Update", "b.Update",
                    "overloaded.Update", "a.LateUpdate", "late.LateUpdate", "b.LateUpdate"));
}

TEST_F(FrameHookTest, BehaviourDisabledEarlierInThePassMissesItsTurn) {
    GameObject& object = scene.CreateObject("o");
    auto& interrupter = object.AddComponent<Interrupter>();
    Probe& probe = AddProbe(object, "p");
    world.Frame(kStep);
    interrupter.target = &probe;
    EXPECT_THAT(HooksOfTheNextFrame(), ElementsAre("p.FixedUpdate", "p.OnDisable"));
}

TEST_F(FrameHookTest, BehaviourDestroyedEarlierInThePassMissesItsTurn) {
    GameObject& object = scene.CreateObject("o");
    auto& interrupter = object.AddComponent<Interrupter>();
    interrupter.destroy = true;
    Probe& probe = AddProbe(object, "p");
    world.Frame(kStep);
    interrupter.target = &probe;
    EXPECT_THAT(HooksOfTheNextFrame(), ElementsAre("p.FixedUpdate", "p.OnDisable", "p.OnDestroy"));
}

TEST_F(FrameHookTest, PassesKeepTheirOrderAfterEarlierBehavioursAreDestroyed) {
    std::vector<GameObject*> objects;
    for (const char* label : {"a", "b", "c", "d"}) {
        objects.push_back(&scene.CreateObject(label));
        AddProbe(*objects.back(), label);
    }
    Destroy(*objects[0]);
    Destroy(*objects[2]);
    world.Frame(kStep);
    AddProbe(scene.CreateObject("e"), "e");
    world.Frame(kStep);
    EXPECT_THAT(
        HooksOfTheNextFrame(),
        ElementsAre("b.FixedUpdate", "d.FixedUpdate", "e.FixedUpdate", "b.Update", "d.Update",
                    "e.Update", "b.LateUpdate", "d.LateUpdate", "e.LateUpdate"));
}

}  // namespace
}  // namespace scurry
