// One physics step of a busy level: a crowd of 300 dynamic bodies teleported every step, 100
// trigger zones along its way, and 50 ten-bone ragdolls, either lying still or being thrown.
// The scaling rows put copies of that level side by side, to see whether the cost grows with the
// load and no faster.
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace scurry {
namespace {

constexpr int kCrowdLayer = 1;
constexpr int kRagdollLayer = 2;
constexpr float kStep = 0.02f;

/// Teleports every crowd member each step, as the crowd controller does.
class CrowdMover : public Behaviour {
    SCURRY_COMPONENT(CrowdMover)

  public:
    std::vector<RigidBody*> members;
    std::vector<Vec3> offsets;
    Vec3 centre{0};

    void FixedUpdate() override {
        centre.x += 3 * kStep;
        if (centre.x > 60) centre.x = 0;
        for (std::size_t i = 0; i < members.size(); ++i)
            members[i]->SetPosition(centre + offsets[i]);
    }
};

struct BoneShape {
    const char* name;
    int parent;   // index of the parent bone, −1 for the hips
    Vec3 offset;  // from the parent bone's node
    int axis;     // the capsule's axis
    float length;
};

// Hips, spine, chest, head, two arms of two bones each, two legs.
const BoneShape kBones[] = {
    {"Hips", -1, {0, 0, 0}, 0, 0.3f},          {"Spine", 0, {0, 0.25f, 0}, 1, 0.25f},
    {"Chest", 1, {0, 0.25f, 0}, 0, 0.35f},     {"Head", 2, {0, 0.3f, 0}, 1, 0.25f},
    {"ArmL", 2, {-0.3f, 0.05f, 0}, 0, 0.3f},   {"ForearmL", 4, {-0.3f, 0, 0}, 0, 0.3f},
    {"ArmR", 2, {0.3f, 0.05f, 0}, 0, 0.3f},    {"ForearmR", 6, {0.3f, 0, 0}, 0, 0.3f},
    {"LegL", 0, {-0.12f, -0.4f, 0}, 1, 0.45f}, {"LegR", 0, {0.12f, -0.4f, 0}, 1, 0.45f},
};

std::vector<RigidBody*> Ragdoll(Scene& scene, const Vec3& position) {
    std::vector<GameObject*> bones;
    std::vector<RigidBody*> bodies;
    for (const BoneShape& shape : kBones) {
        Node* parent = shape.parent < 0 ? nullptr : &bones[shape.parent]->GetNode();
        GameObject& bone = scene.CreateObject(shape.name, parent);
        bone.layer = kRagdollLayer;
        if (parent) {
            bone.GetNode().SetLocalPosition(shape.offset);
        } else {
            bone.GetNode().SetPosition(position);
        }
        bodies.push_back(&bone.AddComponent<RigidBody>());
        auto& capsule = bone.AddComponent<CapsuleCollider>();
        capsule.SetRadius(0.07f);
        capsule.SetHeight(shape.length);
        capsule.SetAxis(shape.axis);
        if (parent) {
            auto& joint = bone.AddComponent<CharacterJoint>();
            joint.SetConnectedBody(bodies[shape.parent]);
        }
        bones.push_back(&bone);
    }
    return bodies;
}

struct Parts {
    int crowd = 300;
    int triggers = 100;
    int ragdolls = 50;
};

constexpr float kCopySpacing = 60;  // along z, between copies of the level

struct Level {
    World world;
    std::vector<std::vector<RigidBody*>> ragdolls;

    explicit Level(Parts parts = {}, int copies = 1) {
        Scene& scene = world.ActiveScene();
        PhysicsWorld& physics = world.Service<PhysicsWorld>();
        physics.Layers().SetLayerCollision(kCrowdLayer, kCrowdLayer, false);
        physics.Layers().SetLayerCollision(kRagdollLayer, kRagdollLayer, false);

        GameObject& ground = scene.CreateObject("Ground");
        const float extra = kCopySpacing * static_cast<float>(copies - 1);
        ground.GetNode().SetPosition({0, -0.5f, 0.5f * extra});
        ground.AddComponent<BoxCollider>().SetSize({400, 1, 400 + extra});
        for (int copy = 0; copy < copies; ++copy)
            AddCopy(scene, parts, Vec3(0, 0, kCopySpacing * static_cast<float>(copy)));
        world.GetClock().fixedDeltaTime = kStep;
    }

    void AddCopy(Scene& scene, const Parts& parts, const Vec3& origin) {
        auto& mover = scene.CreateObject("Crowd").AddComponent<CrowdMover>();
        for (int i = 0; i < parts.crowd; ++i) {
            GameObject& member = scene.CreateObject("Member");
            member.tag = "Player";
            member.layer = kCrowdLayer;
            const Vec3 offset = origin + Vec3(0.6f * (i % 20), 0.5f, 0.6f * (i / 20));
            member.GetNode().SetPosition(offset);
            auto& body = member.AddComponent<RigidBody>();
            body.SetConstraints({.freezeRotationX = true, .freezeRotationZ = true});
            auto& capsule = member.AddComponent<CapsuleCollider>();
            capsule.SetRadius(0.25f);
            capsule.SetHeight(1);
            mover.members.push_back(&body);
            mover.offsets.push_back(offset);
        }
        for (int i = 0; i < parts.triggers; ++i) {
            GameObject& zone = scene.CreateObject("Zone");
            zone.GetNode().SetPosition(origin + Vec3(0.8f * i, 0.5f, (i % 2) ? 4.0f : 20.0f));
            auto& box = zone.AddComponent<BoxCollider>();
            box.SetSize({0.5f, 1, 8});
            box.SetIsTrigger(true);
        }
        for (int i = 0; i < parts.ragdolls; ++i)
            ragdolls.push_back(
                Ragdoll(scene, origin + Vec3(2.0f * (i % 10), 1.5f, -10 - 3.0f * (i / 10))));
    }

    void Run(int steps) {
        for (int i = 0; i < steps; ++i)
            world.Frame(kStep);
    }

    /// One measured step, kept out of line so that an instruction counter can pick it out:
    /// valgrind --tool=callgrind --toggle-collect='*MeasuredStep*'.
    [[gnu::noinline]] void MeasuredStep() { world.Frame(kStep); }
};

void Report(benchmark::State& state, Level& level) {
    PhysicsWorld& physics = level.world.Service<PhysicsWorld>();
    state.counters["bodies"] = physics.BodyCount();
    state.counters["joints"] = physics.JointCount();
    state.counters["touching"] = physics.TouchingPairCount();
    int sleeping = 0;
    for (const auto& ragdoll : level.ragdolls)
        for (const RigidBody* bone : ragdoll)
            sleeping += bone->IsSleeping();
    state.counters["sleepingBones"] = sleeping;
}

constexpr int kSettle = 400;  // steps for the ragdolls to land and fall asleep

void StepWithRagdollsAtRest(benchmark::State& state) {
    Level level({}, static_cast<int>(state.range(0)));
    level.Run(kSettle);
    for (auto _ : state)
        level.MeasuredStep();
    Report(state, level);
}
BENCHMARK(StepWithRagdollsAtRest)
    ->ArgName("copies")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond);

void StepWithRagdollsThrown(benchmark::State& state) {
    const int copies = static_cast<int>(state.range(0));
    Level level({}, copies);
    level.Run(50);
    std::size_t next = 0;
    for (auto _ : state) {
        // One ragdoll of each copy thrown every step: each flies again once a second.
        for (int copy = 0; copy < copies; ++copy)
            for (RigidBody* bone : level.ragdolls[next + level.ragdolls.size() / copies * copy])
                bone->AddForce({0, 6, 2}, ForceMode::VelocityChange);
        next = (next + 1) % (level.ragdolls.size() / copies);
        level.MeasuredStep();
    }
    Report(state, level);
}
BENCHMARK(StepWithRagdollsThrown)
    ->ArgName("copies")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond);

/// The same level with only some of its parts, to see what each costs.
void StepOfParts(benchmark::State& state) {
    Level level({static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                 static_cast<int>(state.range(2))});
    level.Run(kSettle);
    for (auto _ : state)
        level.MeasuredStep();
    Report(state, level);
}
BENCHMARK(StepOfParts)
    ->ArgNames({"crowd", "triggers", "ragdolls"})
    ->Args({300, 0, 0})
    ->Args({300, 100, 0})
    ->Args({0, 0, 50})
    ->Unit(benchmark::kMillisecond);

/// The frame in which a whole crowd goes: `bodies` balls resting on the ground in a trigger zone,
/// all destroyed at once.
void DestroyInOneFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>();
        Scene& scene = world->ActiveScene();
        GameObject& ground = scene.CreateObject("Ground");
        ground.GetNode().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().SetSize({400, 1, 400});
        GameObject& zone = scene.CreateObject("Zone");
        auto& box = zone.AddComponent<BoxCollider>();
        box.SetSize({100, 2, 100});
        box.SetIsTrigger(true);
        std::vector<GameObject*> balls;
        for (int i = 0; i < state.range(0); ++i) {
            GameObject& ball = scene.CreateObject("Ball");
            ball.GetNode().SetPosition({1.2f * (i % 40) - 24, 0.5f, 1.2f * (i / 40) - 24});
            ball.AddComponent<RigidBody>();
            ball.AddComponent<CapsuleCollider>();
            balls.push_back(&ball);
        }
        world->GetClock().fixedDeltaTime = kStep;
        for (int i = 0; i < 3; ++i)
            world->Frame(kStep);
        state.ResumeTiming();
        for (GameObject* ball : balls)
            scene.Destroy(*ball);
        world->Frame(kStep);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(DestroyInOneFrame)->ArgName("bodies")->Arg(384)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace scurry
