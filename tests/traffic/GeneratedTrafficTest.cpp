// The traffic of a level the default pack's generator lays out, in the running game scene.
#include "support/GameFixture.h"

#include "flow/GameManager.h"
#include "flow/PrefAndConst.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "traffic/Car.h"
#include "traffic/Line.h"
#include "traffic/Multiplier.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace scurry::test {
namespace {

/// Notes every contact its vehicle has.
class Witness final : public Behaviour {
    SCURRY_COMPONENT(Witness)

  public:
    // Names are kept as text, so a failure message needs nothing from the object that was touched.
    std::vector<std::string> touched;

    // Trigger and solid contacts arrive through separate hooks; both feed the one list, so a
    // vehicle that brushes either kind is caught.
    void OnTriggerEnter(Collider& other) override { touched.push_back(other.GetGameObject().name); }
    void OnCollisionEnter(const Collision& collision) override {
        touched.push_back(collision.GetGameObject().name);
    }
};

using GeneratedTrafficTest = GameFixture;

// Contacts cost every physics step they last: traffic on its own keeps clear of the floor, the
// water it floats on and its neighbours.
TEST_F(GeneratedTrafficTest, DrivingVehiclesTouchNothing) {
    // Stored before StartGame, because the vehicles are already in the scene when that call
    // returns.
    prefs->SetInt("Level", 1000);  // the hardest row: trains, boats and crowded roads
    StartGame();
    const GameObject& trash = GameManager::instance->trash->GetGameObject();
    std::vector<Witness*> witnesses;
    for (Car* car : trash.GetComponentsInChildren<Car>())
        witnesses.push_back(&car->GetGameObject().AddComponent<Witness>());
    // With no vehicles the loop below would check nothing and the test would pass.
    ASSERT_FALSE(witnesses.empty());
    Seconds(2);
    // The message is built only when the check fails, so front() is not reached on an empty list.
    for (const Witness* witness : witnesses)
        EXPECT_TRUE(witness->touched.empty())
            << witness->GetGameObject().name << " touched " << witness->touched.front();
}

TEST_F(GeneratedTrafficTest, EveryVehicleOfANewLevelDrivesAtItsLaneSpeed) {
    StartGame();
    const GameObject& trash = GameManager::instance->trash->GetGameObject();
    // Remembers where each vehicle began, since the lane generator starts them at different
    // distances along their paths.
    std::map<const Car*, float> start;
    for (const Car* car : trash.GetComponentsInChildren<Car>())
        start[car] = car->distanceTravelled;
    ASSERT_FALSE(start.empty());

    Frames(60);
    for (const auto& [car, distance] : start) {
        ASSERT_TRUE(car->followedPath) << car->GetGameObject().name;
        // Sixty frames last one second, but vehicles advance in physics steps of 0.02 s, so the
        // count may be one step off. At speed 5 the expected travel is 5 and the tolerance 0.101:
        // one step of 0.1 and a hundredth of it for rounding.
        const float step = car->speed * 0.02f;
        EXPECT_NEAR(car->distanceTravelled - distance, car->speed * 1.0f, step * 1.01f)
            << car->GetGameObject().name;
        EXPECT_NEAR(car->GetNode().Up().y, 1, 1e-3f) << "upright";
    }
}

TEST_F(GeneratedTrafficTest, PickupsOfANewLevelWaitAtTheFarSideOneAfterAnother) {
    bool found = false;
    // A layout may hold no pickup. The seed is set once, in the fixture's constructor, and not
    // again between attempts, so a later attempt can draw another layout.
    for (int attempt = 0; attempt < 5 && !found; ++attempt) {
        StartGame();
        const GameObject& trash = GameManager::instance->trash->GetGameObject();
        const float maxZ = PrefAndConst::instance->maxZ;
        for (const Multiplier* pickup : trash.GetComponentsInChildren<Multiplier>()) {
            found = true;
            EXPECT_FLOAT_EQ(pickup->GetNode().Position().z, -maxZ) << pickup->lineID;
            // The wait grows with the lane number: `lineID` 3 waits three times
            // `delayBetweenMulti`.
            EXPECT_FLOAT_EQ(pickup->Delay(),
                            PrefAndConst::instance->delayBetweenMulti * pickup->lineID);
            // The pickup is a child of its lane, and the lane must point back to that same pickup.
            const Line* lane = pickup->GetNode().Parent()->GetGameObject().GetComponent<Line>();
            ASSERT_NE(lane, nullptr);
            EXPECT_EQ(lane->multi.Get(), pickup);
        }
    }
    EXPECT_TRUE(found) << "no level of five carried a pickup";
}

}  // namespace
}  // namespace scurry::test
