/*
 * Pins down when behaviour hooks run, from creation through frames to destruction. Probes append
 * entries such as "a.Awake" to the fixture's journal, and the tests drive the world one Frame at a
 * time and compare the order. Awake and OnEnable come inside the call that creates or activates,
 * or when a ConstructionScope closes; Start waits for a frame. Destroy takes effect at the end of
 * the frame, and until then the object is still found. The small behaviours up front call back
 * into the scene from their own hooks.
 */
#include "Probe.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Singleton.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace scurry {
namespace {

using test::Probe;
using ::testing::ElementsAre;

struct Spawner : Behaviour {
    SCURRY_COMPONENT(Spawner)
  public:
    bool spawned = false;
    void Update() override {
        // Without this guard a second frame would create another probe, and the journal would hold
        // two sets of "late" entries.
        if (spawned) return;
        spawned = true;
        auto probe = std::make_unique<Probe>();
        probe->label = "late";
        GetScene()->CreateObject("late").AddComponent(std::move(probe));
    }
};
struct Killer : Behaviour {
    SCURRY_COMPONENT(Killer)
  public:
    Ref<GameObject> victim;
    bool foundAfterDestroy = false;
    void Update() override {
        if (!victim) return;
        Destroy(*victim);
        foundAfterDestroy = GetScene()->Find("victim") != nullptr && victim;
    }
};
struct Reviver : Behaviour {
    SCURRY_COMPONENT(Reviver)
  public:
    Ref<Behaviour> patient;
    void OnDestroy() override {
        // Switching off first makes the next call a real change, the kind that brings OnEnable on
        // a living object.
        patient->SetEnabled(false);
        patient->SetEnabled(true);
    }
};
struct Shy : Behaviour {
    SCURRY_COMPONENT(Shy)
  public:
    void Awake() override { GetGameObject().SetActive(false); }
};

class LifecycleTest : public ::testing::Test {
  protected:
    std::vector<std::string> journal;  // outlives the world, whose teardown still writes to it
    World world;
    Scene& scene = world.ActiveScene();

    // The pointer is static, so each test aims it at its own vector before adding probes.
    LifecycleTest() { Probe::journal = &journal; }

    // The label goes in before the probe is handed over, because AddComponent may run Awake and
    // OnEnable before it returns and their entries carry the label.
    Probe& AddProbe(GameObject& object, std::string label) {
        auto probe = std::make_unique<Probe>();
        probe->label = std::move(label);
        return static_cast<Probe&>(object.AddComponent(std::move(probe)));
    }

    // An absent entry gives journal.size(), so it ranks after every entry that is present.
    std::size_t IndexOf(const std::string& entry) const {
        return static_cast<std::size_t>(std::find(journal.begin(), journal.end(), entry) -
                                        journal.begin());
    }
};

TEST_F(LifecycleTest, EveryCreationHookOfALoadedTreeRunsBeforeAnyStart) {
    {
        ConstructionScope scope(scene);
        GameObject& a = scene.CreateObject("a");
        AddProbe(a, "a");
        GameObject& b = scene.CreateObject("b", &a.GetNode());
        AddProbe(b, "b");
        AddProbe(scene.CreateObject("c"), "c");
        EXPECT_TRUE(journal.empty()) << "hooks are held while the tree is being built";
    }
    world.Frame(1.0 / 60);
    // Three probes with Awake, OnEnable and Start make nine entries; the update hooks of the same
    // frame come after them and are cut off.
    EXPECT_THAT(std::vector(journal.begin(), journal.begin() + 9),
                ElementsAre("a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "c.Awake",
                            "c.OnEnable", "a.Start", "b.Start", "c.Start"));
}

TEST_F(LifecycleTest, InstantiateRunsCreationAndEnableInsideTheCallAndStartBeforeTheFirstUpdate) {
    Template original("original");
    AddProbe(original.Root(), "copy");

    scene.Instantiate(original);
    // Just two entries, though two probes bear this label: the one in the template stays silent.
    EXPECT_THAT(journal, ElementsAre("copy.Awake", "copy.OnEnable"));

    world.Frame(1.0 / 60);
    EXPECT_LT(IndexOf("copy.Start"), IndexOf("copy.Update"));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
    scene.CreateObject("spawner").AddComponent<Spawner>();
    world.Frame(1.0 / 60);
    EXPECT_THAT(journal, ElementsAre("late.Awake", "late.OnEnable"));
    world.Frame(1.0 / 60);
    // Entries 0 and 1 are from the first frame, in which the new object got neither Start nor
    // Update.
    EXPECT_EQ(journal[2], "late.Start");
    EXPECT_LT(IndexOf("late.Start"), IndexOf("late.Update"));
}

TEST_F(LifecycleTest, InactiveObjectRunsNoHooksAndAwakesOnFirstActivation) {
    GameObject& parent = scene.CreateObject("parent");
    parent.SetActive(false);
    GameObject& child = scene.CreateObject("child", &parent.GetNode());
    AddProbe(child, "child");
    world.Frame(1.0 / 60);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInScene());

    parent.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("child.Awake", "child.OnEnable"));
    parent.SetActive(false);
    EXPECT_EQ(journal.back(), "child.OnDisable");
    parent.SetActive(true);
    EXPECT_EQ(journal.back(), "child.OnEnable");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "child.Awake"), 1);
}

TEST_F(LifecycleTest, DisabledBehaviourAwakesButNeitherEnablesNorUpdates) {
    auto probe = std::make_unique<Probe>();
    probe->label = "p";
    probe->SetEnabled(false);
    GameObject& object = scene.CreateObject("o");
    auto& added = static_cast<Probe&>(object.AddComponent(std::move(probe)));
    world.Frame(1.0 / 60);
    EXPECT_THAT(journal, ElementsAre("p.Awake"));
    added.SetEnabled(true);
    world.Frame(1.0 / 60);
    EXPECT_THAT(journal, ElementsAre("p.Awake", "p.OnEnable", "p.Start", "p.FixedUpdate",
                                     "p.Update", "p.LateUpdate"));
}

TEST_F(LifecycleTest, DestroyedObjectStaysFoundUntilTheEndOfTheFrameThenItsRefsReadEmpty) {
    GameObject& victim = scene.CreateObject("victim");
    GameObject& child = scene.CreateObject("child", &victim.GetNode());
    AddProbe(child, "child");
    // One Ref each to the object, its child and the child's node, to show that all three go
    // together.
    Ref<GameObject> victimRef = &victim;
    Ref<GameObject> childRef = &child;
    Ref<Node> childNode = &child.GetNode();
    auto& killer = scene.CreateObject("killer").AddComponent<Killer>();
    killer.victim = &victim;

    world.Frame(1.0 / 60);

    EXPECT_TRUE(killer.foundAfterDestroy);
    EXPECT_FALSE(victimRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_FALSE(childNode);
    EXPECT_EQ(scene.Find("victim"), nullptr);
    EXPECT_EQ(scene.ObjectCount(), 1u);
    EXPECT_EQ(journal.back(), "child.OnDestroy");
    EXPECT_EQ(journal[journal.size() - 2], "child.OnDisable");
}

TEST_F(LifecycleTest, DestroyedObjectGetsNoMoreFrameHooks) {
    GameObject& object = scene.CreateObject("o");
    AddProbe(object, "o");
    world.Frame(1.0 / 60);
    journal.clear();
    // Called between frames: the object still waits for the next Frame to end it, but gets no
    // Update there.
    Destroy(object);
    world.Frame(1.0 / 60);
    EXPECT_THAT(journal, ElementsAre("o.OnDisable", "o.OnDestroy"));
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    GameObject& object = scene.CreateObject("o");
    Probe& probe = AddProbe(object, "p");
    Ref<Probe> ref = &probe;
    Destroy(probe);
    world.Frame(1.0 / 60);
    EXPECT_FALSE(ref);
    EXPECT_EQ(object.GetComponent<Probe>(), nullptr);
    EXPECT_EQ(scene.Find("o"), &object);
}

TEST_F(LifecycleTest, ComponentDestroyedWithItsObjectInOneFrameEndsOnce) {
    GameObject& object = scene.CreateObject("o");
    Probe& probe = AddProbe(object, "p");
    world.Frame(1.0 / 60);
    journal.clear();
    Destroy(object);
    // Both requests wait for the same frame; the probe is reached through its object and on its
    // own, yet must end once.
    Destroy(probe);
    world.Frame(1.0 / 60);
    EXPECT_THAT(journal, ElementsAre("p.OnDisable", "p.OnDestroy"));
}

TEST_F(LifecycleTest, BehaviourOfATornDownObjectIsNotEnabledAgain) {
    GameObject& object = scene.CreateObject("o");
    Probe& probe = AddProbe(object, "p");
    object.AddComponent<Reviver>().patient = &probe;
    world.Frame(1.0 / 60);
    journal.clear();
    Destroy(object);
    world.Frame(1.0 / 60);
    EXPECT_THAT(journal, ElementsAre("p.OnDisable", "p.OnDestroy"));
}

TEST_F(LifecycleTest, InstanceNumbersAreUniqueAmongLiveObjects) {
    // Objects, components and nodes share one set, so a number may not repeat across kinds either:
    // 50 rounds of 3 make 150 distinct numbers.
    std::set<int> seen;
    for (int i = 0; i < 50; ++i) {
        GameObject& object = scene.CreateObject("o");
        Probe& probe = AddProbe(object, "p");
        EXPECT_TRUE(seen.insert(object.GetInstanceID()).second);
        EXPECT_TRUE(seen.insert(probe.GetInstanceID()).second);
        EXPECT_TRUE(seen.insert(object.GetNode().GetInstanceID()).second);
    }
}

struct Manager : Behaviour {
    SCURRY_COMPONENT(Manager)
  public:
    // Static, so it outlives each test's world and nothing here resets it; a new claim relies on a
    // Ref to a destroyed Manager reading empty.
    static inline Ref<Manager> instance;
    bool claimed = false;
    void Awake() override { claimed = ClaimSingleton(instance, *this); }
};

TEST_F(LifecycleTest, SecondSingletonDestroysItsOwnObjectAndKeepsTheFirst) {
    GameObject& first = scene.CreateObject("first");
    first.AddComponent<Manager>();
    GameObject& second = scene.CreateObject("second");
    Manager& duplicate = second.AddComponent<Manager>();
    // The duplicate can still be read here since its object is destroyed only at the end of the
    // next frame.
    EXPECT_FALSE(duplicate.claimed);
    EXPECT_EQ(Manager::instance.Get(), first.GetComponent<Manager>());
    world.Frame(1.0 / 60);
    EXPECT_EQ(scene.Find("second"), nullptr);
    EXPECT_NE(scene.Find("first"), nullptr);
}

TEST_F(LifecycleTest, SingletonWhoseObjectWasDestroyedCountsAsAbsent) {
    GameObject& first = scene.CreateObject("first");
    first.AddComponent<Manager>();
    Destroy(first);
    world.Frame(1.0 / 60);
    EXPECT_FALSE(Manager::instance);
    Manager& next = scene.CreateObject("next").AddComponent<Manager>();
    EXPECT_TRUE(next.claimed);
}

TEST_F(LifecycleTest, HookThatDeactivatesItsOwnObjectStopsTheRestOfItsCreation) {
    GameObject& object = scene.CreateObject("o");
    {
        // Both components are in place before either wakes, so Shy's Awake switches the object off
        // while the probe is still waiting for its own.
        ConstructionScope scope(scene);
        object.AddComponent<Shy>();
        AddProbe(object, "after");
    }
    EXPECT_TRUE(journal.empty());
    // Shy has already had its Awake and does not get it again, so the object stays on this time
    // and the probe catches up.
    object.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("after.Awake", "after.OnEnable"));
}

}  // namespace
}  // namespace scurry
