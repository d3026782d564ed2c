/*
 * Smashes vehicles with CarDestroyed and checks the effect on their body, their path, the lane's
 * list and the haptic pulses played. The fixture's lanes here run straight from z = 100 to z = 0,
 * so a vehicle at distance d stands at z = 100 - d, and the blast points are chosen from that.
 * Velocities are read only after a physics step has followed the blast. The last test calls
 * RemoveCar directly, without a blast.
 */
#include "TrafficFixture.h"

#include "platform/store/HapticPreset.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace scurry::test {
namespace {

using ::testing::ElementsAre;

class CarTest : public TrafficFixture {
  protected:
    // Unwraps the lane's handles into plain pointers, so that a matcher can compare identity and
    // order at once.
    std::vector<Car*> CarsOf(const Line& lane) {
        std::vector<Car*> cars;
        for (const Ref<Car>& car : lane.allCars)
            cars.push_back(car.Get());
        return cars;
    }
};

TEST_F(CarTest, ASmashedVehicleLeavesItsPathAndFliesAwayFromTheCrowd) {
    Line& lane = MakeLane(0, 100, 0);
    Car& car = AddVehicle(lane, 5, 50);
    Steps(1);
    const float distance = car.distanceTravelled;

    // One step at speed 5 moves the car from 50 to 50.1, which is z = 49.9; the point is level
    // with it, so the push runs along x.
    car.CarDestroyed({-1, 0, 49.9f});  // a member on the vehicle's left
    EXPECT_FALSE(car.followedPath);
    EXPECT_TRUE(car.rigid->UseGravity());
    EXPECT_EQ(car.rigid->Constraints(), RigidBodyConstraints{});

    Steps(1);
    const Vec3 velocity = car.rigid->Velocity();
    EXPECT_GT(velocity.x, 5) << "thrown away from the member";
    EXPECT_GT(velocity.y, 5) << "and upwards, the blast coming from below";
    Steps(30);
    // Without a followed path the distance no longer advances, while the body keeps flying.
    EXPECT_FLOAT_EQ(car.distanceTravelled, distance);
    EXPECT_GT(car.GetNode().Position().x, 3);
}

TEST_F(CarTest, TheBlastGrowsWithTheMassSoHeavyVehiclesFlyAsFar) {
    Line& lane = MakeLane(0, 100, 0);
    Car& light = AddVehicle(lane, 5, 20);
    Car& heavy = AddVehicle(lane, 5, 60);
    // Twenty times the fixture's mass of 2: equal velocities below mean that the impulse grew
    // twenty times too.
    heavy.rigid->SetMass(40);
    Steps(1);
    light.CarDestroyed(light.GetNode().Position() + Vec3(-1, 0, 0));
    heavy.CarDestroyed(heavy.GetNode().Position() + Vec3(-1, 0, 0));
    Steps(1);
    EXPECT_NEAR(heavy.rigid->Velocity().x, light.rigid->Velocity().x, 0.01f);
    EXPECT_NEAR(heavy.rigid->Velocity().y, light.rigid->Velocity().y, 0.01f);
}

TEST_F(CarTest, ASmashedWagonLeavesItsLaneWithALightPulse) {
    Line& track = MakeLane(0, 100, 0);
    // The false leaves `parentScript` unset, though the locomotive still goes into the lane's
    // list. The wagons have it set.
    Car& locomotive = AddVehicle(track, 50, 60, false);
    Car& wagon1 = AddVehicle(track, 50, 51);
    Car& wagon2 = AddVehicle(track, 50, 42);
    Car& wagon3 = AddVehicle(track, 50, 33);

    // Distance 42 is z = 58, so the blast comes from beside this wagon.
    wagon2.CarDestroyed({-1, 0, 58});
    EXPECT_THAT(CarsOf(track), ElementsAre(&locomotive, &wagon1, &wagon3));
    EXPECT_FALSE(wagon2.parentScript);
    EXPECT_THAT(haptics.played, ElementsAre(HapticPreset::LightImpact));
}

TEST_F(CarTest, ASmashedLocomotiveStaysFirstInItsLane) {
    Line& track = MakeLane(0, 100, 0);
    Car& locomotive = AddVehicle(track, 50, 60, false);
    Car& wagon = AddVehicle(track, 50, 51);
    locomotive.CarDestroyed({-1, 0, 40});
    // With no `parentScript` to take it out of the lane, the smashed locomotive keeps its first
    // place, yet its body is thrown like a wagon's.
    EXPECT_THAT(CarsOf(track), ElementsAre(&locomotive, &wagon));
    EXPECT_TRUE(locomotive.rigid->UseGravity());
}

TEST_F(CarTest, SmashingAWreckAgainThrowsItAgainAndLeavesTheLaneAlone) {
    Line& lane = MakeLane(0, 100, 0);
    Car& wreck = AddVehicle(lane, 5, 20);
    Car& other = AddVehicle(lane, 5, 40);
    wreck.CarDestroyed({-1, 0, 80});
    Seconds(0.5f);  // past the haptic manager's quiet window
    const Vec3 before = wreck.rigid->Velocity();

    // The point lies one unit towards +z, so this blast must push towards -z.
    wreck.CarDestroyed(wreck.GetNode().Position() + Vec3(0, 0, 1));
    Steps(1);
    EXPECT_LT(wreck.rigid->Velocity().z, before.z - 5) << "a second blast, from the front";
    EXPECT_THAT(CarsOf(lane), ElementsAre(&other));
    EXPECT_THAT(haptics.played, ElementsAre(HapticPreset::LightImpact, HapticPreset::LightImpact));
}

TEST_F(CarTest, RemoveCarKeepsTheOthersInOrderAndIgnoresAStranger) {
    Line& lane = MakeLane(0, 100, 0);
    Car& a = AddVehicle(lane, 5, 10);
    Car& b = AddVehicle(lane, 5, 30);
    Car& c = AddVehicle(lane, 5, 50);
    Line& elsewhere = MakeLane(8, 100, 0);
    // Same speed and distance as `a`, so only a comparison by identity can tell the two apart.
    Car& stranger = AddVehicle(elsewhere, 5, 10);

    lane.RemoveCar(stranger);
    EXPECT_THAT(CarsOf(lane), ElementsAre(&a, &b, &c));
    lane.RemoveCar(b);
    EXPECT_THAT(CarsOf(lane), ElementsAre(&a, &c));
    lane.RemoveCar(a);
    lane.RemoveCar(c);
    EXPECT_TRUE(lane.allCars.empty());
}

}  // namespace
}  // namespace scurry::test
