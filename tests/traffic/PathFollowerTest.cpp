/*
 * Checks how a vehicle follows its path: the distance it covers, its pose, wrapping at the ends,
 * and the speed multiplier that fever and stopping act on. Distance grows in physics steps of 0.02
 * s by speed times multiplier, and PlaceOnPath turns a distance into a pose. The multiplier is
 * followed in frames of a sixtieth of a second, so tests use Steps for travel and Frames or
 * Seconds for the ramps. On the straight lanes used here, distance d lies at z = 100 - d.
 */
#include "TrafficFixture.h"

#include "platform/core/Math.h"

#include <gtest/gtest.h>

namespace scurry::test {
namespace {

// Compares axis by axis, so a failure shows which component is off.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

using PathFollowerTest = TrafficFixture;

TEST_F(PathFollowerTest, AVehicleAdvancesItsSpeedTimesTheStepAlongItsPath) {
    Line& lane = MakeLane(4, 100, 0);
    Car& car = AddVehicle(lane, 5, 10);
    ExpectNear(car.GetNode().Position(), {4, 0, 90}, 1e-3f);

    Steps(1);
    // Speed 5 for 0.02 s adds 0.1; fifty steps in all add 5, which gives the 15 checked below.
    EXPECT_FLOAT_EQ(car.distanceTravelled, 10.1f);
    ExpectNear(car.rigid->Position(), {4, 0, 89.9f}, 1e-3f);

    Steps(49);
    EXPECT_NEAR(car.distanceTravelled, 15, 1e-3f);
    ExpectNear(car.GetNode().Position(), {4, 0, 85}, 1e-3f);
}

TEST_F(PathFollowerTest, TheVehicleStandsUprightFacingItsTravelAfterTheRoll) {
    GameObject& lane = scene.CreateObject("Road");
    BezierPathComponent& path = lane.AddComponent<BezierPathComponent>();
    // A bent path in the ground plane, so that the heading differs along it; MakeLane builds only
    // straight ones.
    path.SetControlPoints({{0, 0, 0}, {8, 0, 20}, {-6, 0, 40}});
    Line& line = lane.AddComponent<Line>();
    GameObject& object = scene.CreateObject("Vehicle", &lane.GetNode());
    Car& car = object.AddComponent<Car>();
    car.rigid = &object.AddComponent<RigidBody>();
    car.followedPath = &path;
    line.allCars.push_back(&car);

    for (float distance : {0.0f, 7.5f, 23.0f, 41.0f}) {
        SCOPED_TRACE(distance);
        car.distanceTravelled = distance;
        car.PlaceOnPath();
        const float t = distance / path.Path().Length();
        // The roll is multiplied on the right, so it turns about the path's own forward axis: the
        // heading stays and only the up direction changes.
        const Quat expected =
            path.Path().RotationAtFraction(t, EndOfPathInstruction::Loop) * EulerToQuat({0, 0, 90});
        EXPECT_NEAR(Angle(car.GetNode().Rotation(), expected), 0, 0.01f);
        ExpectNear(car.GetNode().Up(), {0, 1, 0}, 1e-4f);
        ExpectNear(car.GetNode().Forward(),
                   path.Path().DirectionAtFraction(t, EndOfPathInstruction::Loop), 1e-3f);
    }
}

TEST_F(PathFollowerTest, LoopingDistancesWrapAroundThePath) {
    Line& lane = MakeLane(0, 100, 0);
    struct Case {
        float distance;
        float z;
    };
    // A wagon placed behind a locomotive near the start shows up at the far end.
    for (const Case& c : {Case{-9, 9}, Case{109, 91}, Case{250, 50}}) {
        Car& car = AddVehicle(lane, 5, c.distance);
        EXPECT_NEAR(car.GetNode().Position().z, c.z, 1e-3f) << c.distance;
    }
}

TEST_F(PathFollowerTest, AVehicleWithoutAPathStandsStill) {
    Line& lane = MakeLane(0, 100, 0);
    Car& car = AddVehicle(lane, 5, 30);
    // The vehicle was already placed at z = 70; clearing the path must leave it there, not send it
    // to the origin.
    car.followedPath = nullptr;
    Steps(10);
    EXPECT_FLOAT_EQ(car.distanceTravelled, 30);
    ExpectNear(car.GetNode().Position(), {0, 0, 70}, 1e-3f);
}

TEST_F(PathFollowerTest, FeverSlowsVehiclesToAHaltInASecondAndTheyRecoverInASecond) {
    Line& lane = MakeLane(0, 100, 0);
    Car& car = AddVehicle(lane, 5, 0);

    crowd.feverOn = true;
    // The multiplier falls by 1 per second, so 30 frames take it from 1 to 0.5, and after 59 about
    // a sixtieth is left.
    Frames(30);
    EXPECT_NEAR(car.speedMultiplier, 0.5f, 1e-4f);
    Frames(29);
    EXPECT_GT(car.speedMultiplier, 0);
    Frames(2);  // sixty steps of a sixtieth fall a hair short of 1 in single precision
    EXPECT_FLOAT_EQ(car.speedMultiplier, 0);
    const float halted = car.distanceTravelled;
    Frames(60);
    EXPECT_FLOAT_EQ(car.distanceTravelled, halted) << "a vehicle at multiplier 0 stays put";

    crowd.feverOn = false;
    Frames(30);
    EXPECT_NEAR(car.speedMultiplier, 0.5f, 1e-4f);
    // One frame more than the sixty needed, for the same rounding as on the way down.
    Frames(31);
    EXPECT_FLOAT_EQ(car.speedMultiplier, 1);
    Frames(30);
    EXPECT_FLOAT_EQ(car.speedMultiplier, 1) << "the multiplier never goes above 1";
}

TEST_F(PathFollowerTest, AShortFeverHalvesTheSpeedAndItClimbsBackAsFast) {
    Line& lane = MakeLane(0, 100, 0);
    Car& car = AddVehicle(lane, 5, 0);
    crowd.feverOn = true;
    Seconds(0.5f);
    EXPECT_NEAR(car.speedMultiplier, 0.5f, 1e-4f);
    crowd.feverOn = false;
    // The climb starts from the 0.5 reached, not from 0, so half a second is enough.
    Seconds(0.5f);
    EXPECT_NEAR(car.speedMultiplier, 1, 1e-4f);
}

TEST_F(PathFollowerTest, StopSlowlyGlidesToAPermanentHaltInOneSecond) {
    Line& lane = MakeLane(0, 100, 0);
    Car& car = AddVehicle(lane, 5, 0);
    car.StopSlowly();
    // The flag is set at once, while the vehicle still glides.
    EXPECT_TRUE(car.stopped);
    Seconds(0.5f);
    // Halfway through, only the bounds are checked, not an exact value.
    EXPECT_GT(car.speedMultiplier, 0);
    EXPECT_LT(car.speedMultiplier, 1);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(car.speedMultiplier, 0);

    // Neither fever nor its end brings the vehicle back to life.
    crowd.feverOn = true;
    Seconds(0.5f);
    crowd.feverOn = false;
    Seconds(2);
    EXPECT_FLOAT_EQ(car.speedMultiplier, 0);
    const Vec3 resting = car.GetNode().Position();
    Steps(20);
    ExpectNear(car.GetNode().Position(), resting, 1e-5f);
}

TEST_F(PathFollowerTest, StopAllCarStopsEveryVehicleOfThatLaneOnly) {
    Line& boats = MakeLane(0, 100, 0);
    Car& first = AddVehicle(boats, 4, 10);
    Car& second = AddVehicle(boats, 4, 40);
    Line& road = MakeLane(6, 100, 0);
    Car& other = AddVehicle(road, 4, 10);

    boats.StopAllCar();
    // Fever comes and goes after the stop: the road's vehicle must regain full speed while the
    // boats stay at 0. Two seconds are ample for the half that was lost.
    crowd.feverOn = true;
    Seconds(0.5f);
    crowd.feverOn = false;
    Seconds(2);

    EXPECT_FLOAT_EQ(first.speedMultiplier, 0);
    EXPECT_FLOAT_EQ(second.speedMultiplier, 0);
    EXPECT_FLOAT_EQ(other.speedMultiplier, 1);
    const float parked = first.distanceTravelled;
    const float moving = other.distanceTravelled;
    Seconds(1);
    EXPECT_FLOAT_EQ(first.distanceTravelled, parked);
    // One second at speed 4; the tolerance is a little more than one step's 0.08.
    EXPECT_NEAR(other.distanceTravelled, moving + 4, 0.1f);
}

}  // namespace
}  // namespace scurry::test
