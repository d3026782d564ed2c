#include "crowd/CrowdAutoplay.h"
#include "crowd/CrowdFixture.h"
#include "platform/path/BezierPathComponent.h"

#include <gtest/gtest.h>

namespace scurry {
namespace {

// The autoplayer's look ahead, against a lane of the test's own just ahead of a lone member.
class CrowdAutoplayTest : public test::CrowdFixture {
  protected:
    Line& LaneAhead() {
        GameObject& lane = MakeObject("Test lane", "Untagged", MemberPosition(0) + Vec3{2, 0, 0});
        return lane.AddComponent<Line>();
    }
    void Park(Line& lane, Car& car) {
        car.GetNode().SetParent(&lane.GetNode());
        lane.allCars.push_back(&car);
    }
    /// A car `along` units down the lane from the member, driving at `speed` towards it (or away,
    /// when `speed` is negative) along the lane.
    void Drive(Line& lane, float along, float speed) {
        Car& car = MakeCar(MemberPosition(0) + Vec3{0, 0.8f, along});
        car.GetNode().SetRotation(EulerToQuat({0, speed > 0 ? 180.0f : 0.0f, 0}));
        car.followedPath = &car.GetGameObject().AddComponent<BezierPathComponent>();
        car.speed = std::abs(speed);
        Park(lane, car);
    }
};

TEST_F(CrowdAutoplayTest, AVehicleInThePathMakesWaitingSaferThanRunning) {
    PlayAway(1);
    Line& lane = LaneAhead();
    Park(lane, MakeCar(MemberPosition(0) + Vec3{2, 0.8f, 0}));
    EXPECT_EQ(CrowdAutoplay::PredictedLosses(Crowd(), true), 1);
    EXPECT_EQ(CrowdAutoplay::PredictedLosses(Crowd(), false), 0);
}

TEST_F(CrowdAutoplayTest, OpenWaterAheadIsAvoidedAndABoatOverItIsTaken) {
    PlayAway(1);
    Line& lane = LaneAhead();
    MakeTrigger("Water", MemberPosition(0) + Vec3{3, 0, 0}, {2, 1, 20}, &lane.GetNode());
    EXPECT_EQ(CrowdAutoplay::PredictedLosses(Crowd(), true), 1);

    Car& boat = MakeCar(MemberPosition(0) + Vec3{3, -3, 0});
    boat.GetGameObject().tag = "Untagged";
    MakeTrigger("Boat", MemberPosition(0) + Vec3{3, 0, 0}, {2.4f, 1, 4}, &boat.GetNode());
    Park(lane, boat);
    EXPECT_EQ(CrowdAutoplay::PredictedLosses(Crowd(), true), 0);
}

// 8 units away at 10 units a second, a car reaches the member within the look ahead; 20 units
// away, or driving off, it never does.
TEST_F(CrowdAutoplayTest, ACarComingDownTheLaneIsSeenBeforeItArrives) {
    PlayAway(1);
    Line& lane = LaneAhead();
    Drive(lane, 20, 10);
    Drive(lane, 3, -10);
    EXPECT_EQ(CrowdAutoplay::PredictedLosses(Crowd(), false), 0);
    Drive(lane, 8, 10);
    EXPECT_EQ(CrowdAutoplay::PredictedLosses(Crowd(), false), 1);
}

TEST_F(CrowdAutoplayTest, InFeverNothingIsToBeFeared) {
    PlayAway(1);
    Line& lane = LaneAhead();
    Park(lane, MakeCar(MemberPosition(0) + Vec3{2, 0.8f, 0}));
    Crowd().feverDuration = 10;
    Crowd().FeverStart();
    EXPECT_EQ(CrowdAutoplay::PredictedLosses(Crowd(), true), 0);
}

}  // namespace
}  // namespace scurry
