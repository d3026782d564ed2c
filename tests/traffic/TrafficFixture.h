// A bare world with what traffic reads from the rest of the game: the game manager with a crowd
// whose fever a test switches, the tuning registry and the haptic manager; lanes and vehicles are
// built here the way the level generator sets them.
#pragma once

#include "crowd/Player.h"
#include "flow/GameManager.h"
#include "flow/PrefAndConst.h"
#include "haptics/HapticManager.h"
#include "level/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/path/BezierPathComponent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/RecordingHaptics.h"
#include "platform/store/Stores.h"
#include "traffic/Car.h"
#include "traffic/Line.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace scurry::test {

class TrafficFixture : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60;

    World world;
    Scene& scene = world.ActiveScene();
    RecordingHaptics& haptics = InstallStores();
    // Kept inactive: their own hooks would build a whole game; traffic only reads their fields.
    GameObject& managers = Inactive("Managers");
    GameManager& game = managers.AddComponent<GameManager>();
    Player& crowd = Inactive("Crowd").AddComponent<Player>();
    PrefAndConst& tuning = managers.AddComponent<PrefAndConst>();

    TrafficFixture() {
        GameManager::instance = &game;
        game.currentPlayer = &crowd;
        PrefAndConst::instance = &tuning;
        HapticManager::instance = nullptr;
        scene.CreateObject("Haptics").AddComponent<HapticManager>();
    }

    RecordingHaptics& InstallStores() {
        Stores::Current().SetPreferences(std::make_unique<MemoryPreferenceStore>());
        auto recorder = std::make_unique<RecordingHaptics>();
        RecordingHaptics& installed = *recorder;
        Stores::Current().SetHaptics(std::move(recorder));
        return installed;
    }

    GameObject& Inactive(std::string name) {
        GameObject& object = scene.CreateObject(std::move(name));
        object.SetActive(false);
        return object;
    }

    /// A lane at `x` whose path runs straight from z = `from` to z = `to` through its middle,
    /// as the generator lays the three control points.
    Line& MakeLane(float x, float from, float to) {
        GameObject& lane = scene.CreateObject("Road");
        lane.GetNode().SetPosition({x, 0, std::min(from, to)});
        Line& line = lane.AddComponent<Line>();
        GameObject& path = scene.CreateObject("Path", &lane.GetNode());
        path.AddComponent<BezierPathComponent>().SetControlPoints(
            {{x, 0, from}, {x, 0, (from + to) / 2}, {x, 0, to}});
        return line;
    }

    BezierPathComponent& PathOf(Line& lane) {
        return *lane.GetNode().Find("Path")->GetGameObject().GetComponent<BezierPathComponent>();
    }

    /// A vehicle as the templates make it (a gravity-free body held by its constraints, a solid
    /// "Death" box), put on the lane's path at `distance` like the generator does.
    Car& AddVehicle(Line& lane, float speed, float distance, bool inLaneList = true) {
        GameObject& object = scene.CreateObject("Vehicle", &lane.GetNode());
        object.tag = "Death";
        RigidBody& body = object.AddComponent<RigidBody>();
        body.SetUseGravity(false);
        body.SetMass(2);
        body.SetConstraints({true, true, true, true, true, true});
        object.AddComponent<BoxCollider>().SetSize({1.7f, 1.3f, 3.6f});
        Car& car = object.AddComponent<Car>();
        car.rigid = &body;
        car.followedPath = &PathOf(lane);
        car.speed = speed;
        car.distanceTravelled = distance;
        car.PlaceOnPath();
        if (inLaneList) car.parentScript = &lane;
        lane.allCars.push_back(&car);
        return car;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world.Frame(kFrame);
    }
    /// Whole physics steps of 0.02 s, in frames of exactly one step each.
    void Steps(int count) {
        for (int i = 0; i < count; ++i)
            world.Frame(0.02);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }
};

}  // namespace scurry::test
