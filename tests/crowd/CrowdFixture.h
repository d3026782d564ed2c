// The default pack's game with its crowd taken out of the level: a few members stand in fixed
// slots far from every lane, where hand-placed vehicles, water and pickups meet them. The world
// advances one physics step per frame.
#pragma once

#include "support/GameFixture.h"

#include "camera/CameraController.h"
#include "crowd/Character.h"
#include "crowd/Player.h"
#include "flow/GameManager.h"
#include "flow/PrefAndConst.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/WorldText.h"
#include "traffic/Car.h"
#include "traffic/Line.h"

#include <string>
#include <vector>

namespace scurry::test {

class CrowdFixture : public GameFixture {
  protected:
    /// Far from the level along Z: no lane, pickup or checkpoint reaches it.
    static constexpr Vec3 kAway{0, 0, 2000};
    static constexpr float kSlotGap = 3;

    void SetUp() override {
        Random::Seed(5);
        StartGame();
    }

    GameManager& Game() { return *GameManager::instance; }
    Player& Crowd() { return *Game().currentPlayer; }
    Character& Member(int index) { return *Crowd().crowd.at(static_cast<std::size_t>(index)); }

    /// Exactly one physics step per frame.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            feed.BeginFrame(frame++);
            world.Frame(Time::FixedDeltaTime());
        }
    }

    /// Starts play (a tap on the playfield) with `count` members in slots `kSlotGap` apart
    /// along Z around a centre far from the level; the other starting members are destroyed.
    void PlayAway(int count) {
        Click(Playfield());
        Player& crowd = Crowd();
        crowd.GetNode().SetPosition(kAway);
        crowd.possiblePositions.clear();
        for (int i = 0; i < count; ++i)
            crowd.possiblePositions.push_back({0, 0, kSlotGap * static_cast<float>(i)});
        for (std::size_t i = static_cast<std::size_t>(count); i < crowd.crowd.size(); ++i)
            Destroy(crowd.crowd[i]->GetGameObject());
        crowd.crowd.resize(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            Member(i).positionID = i;
            Member(i).actualDecal = crowd.possiblePositions[static_cast<std::size_t>(i)];
        }
        crowd.MoveCharacters();
        Steps(1);
    }

    Vec3 MemberPosition(int index) { return Member(index).GetNode().Position(); }

    GameObject& MakeObject(const std::string& name, const std::string& tag, const Vec3& at,
                           Node* parent = nullptr) {
        GameObject& object =
            world.ActiveScene().CreateObject(name, parent ? parent : Game().trash.Get());
        object.tag = tag;
        object.layer = world.Service<PhysicsWorld>().Layers().LayerIndex("Vehicle");
        object.GetNode().SetPosition(at);
        return object;
    }

    /// A vehicle standing still (no path) at `at`: a live one, or a wreck (gravity on).
    Car& MakeCar(const Vec3& at, bool wreck = false) {
        GameObject& object = MakeObject("Test car", "Death", at);
        RigidBody& body = object.AddComponent<RigidBody>();
        body.SetMass(1000);
        body.SetUseGravity(wreck);
        object.AddComponent<BoxCollider>().SetSize({1.6f, 1.6f, 1.6f});
        Car& car = object.AddComponent<Car>();
        car.rigid = &body;
        return car;
    }

    /// A static trigger volume with `tag` ("Water", "Death"...).
    GameObject& MakeTrigger(const std::string& tag, const Vec3& at, const Vec3& size,
                            Node* parent = nullptr) {
        GameObject& object = MakeObject("Test " + tag, tag, at, parent);
        BoxCollider& box = object.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetIsTrigger(true);
        return object;
    }

    bool IsRagdoll(Character& member) { return member.rigid->IsKinematic(); }

    int CloseTexts() {
        int count = 0;
        for (WorldText* text : Game().trash->GetGameObject().GetComponentsInChildren<WorldText>())
            if (text->text == "Close!") ++count;
        return count;
    }

    int Played(HapticPreset preset) {
        return static_cast<int>(std::count(haptics->played.begin(), haptics->played.end(), preset));
    }
};

}  // namespace scurry::test
