/*
 * Plays small crowds against water, boats, vehicles, wrecks and pickups, and checks who is lost
 * and what becomes of the things they touch. Each test starts a round through the fixture, places
 * triggers or cars right at a member's position and advances the physics by a counted number of
 * steps. The counts matter: a step lasts 0.02 s, and the sinking and cover limits are tested just
 * before and just after they run out.
 */
#include "crowd/CrowdFixture.h"

#include "platform/render/AssetLooks.h"
#include "platform/render/Renderer.h"
#include "traffic/Multiplier.h"

#include <gtest/gtest.h>

namespace scurry {
namespace {

class CharacterTest : public test::CrowdFixture {
  protected:
    GameObject& WaterUnder(int member) {
        return MakeTrigger("Water", MemberPosition(member), {2, 4, 2});
    }
    /// A boat of a lane of its own, its deck trigger on a child of the vehicle, under `member`.
    Car& BoatUnder(int member, Line*& lane) {
        GameObject& laneObject = MakeObject("Test lane", "Untagged", kAway);
        lane = &laneObject.AddComponent<Line>();
        // The body sits 3 units below the member, so that the member meets the deck trigger and
        // not the vehicle itself.
        Car& boat = MakeCar(MemberPosition(member) + Vec3{0, -3, 0});
        boat.GetNode().SetParent(&laneObject.GetNode());
        // Lane and boat are linked both ways by hand: the boat names its lane, and the lane lists
        // the boat it has to stop.
        boat.parentScript = lane;
        lane->allCars = {&boat};
        // As a child of the boat, the deck trigger goes away with it when a test switches the boat
        // off.
        MakeTrigger("Boat", MemberPosition(member), {2, 4, 2}, &boat.GetNode());
        return boat;
    }
};

TEST_F(CharacterTest, AMemberInOpenWaterSinksOnTheSixthStep) {
    PlayAway(1);
    Character& member = Member(0);
    WaterUnder(0);
    Steps(5);
    // The limit must be exceeded, not just met: five steps make 0.10 s, the sixth makes 0.12 s.
    EXPECT_EQ(Crowd().crowd.size(), 1u) << "0.10 s in water is not yet more than 0.1 s";
    Steps(1);
    EXPECT_TRUE(Crowd().crowd.empty());
    EXPECT_TRUE(IsRagdoll(member));
    EXPECT_TRUE(Game().loseSequence);
}

TEST_F(CharacterTest, SinkTimeAddsUpAcrossShortSwims) {
    PlayAway(1);
    GameObject& water = WaterUnder(0);
    Steps(3);
    water.SetActive(false);
    // Five dry steps in between: if leaving the water cleared the timer, the member would survive
    // the steps that follow.
    Steps(5);
    water.SetActive(true);
    Steps(2);
    EXPECT_EQ(Crowd().crowd.size(), 1u);
    Steps(1);
    EXPECT_TRUE(Crowd().crowd.empty()) << "three steps, then three more";
}

TEST_F(CharacterTest, ABoatCoversItsPassengersAndStopsItsLane) {
    PlayAway(1);
    Line* lane = nullptr;
    Car& boat = BoatUnder(0, lane);
    WaterUnder(0);
    // 0.6 s, several times what a member in open water survives.
    Steps(30);
    EXPECT_EQ(Crowd().crowd.size(), 1u);
    // Exactly zero: under a boat's cover the sink time does not even start to count, unlike in
    // fever.
    EXPECT_EQ(Member(0).SinkTimer(), 0);
    EXPECT_TRUE(boat.stopped) << "standing on a boat stops every boat of its lane";
}

TEST_F(CharacterTest, SteppingOffABoatGivesATenthOfASecondOfCover) {
    PlayAway(1);
    Line* lane = nullptr;
    Car& boat = BoatUnder(0, lane);
    WaterUnder(0);
    Steps(3);
    // Takes the deck trigger away while the water stays, as if the member had stepped off.
    boat.GetGameObject().SetActive(false);
    // About 0.1 s of cover counts down in frames, then more than 0.1 s in the water.
    Steps(5);
    EXPECT_EQ(Crowd().crowd.size(), 1u);
    // Eleven steps since the boat went, 0.22 s in all: enough for the 0.1 s of cover and then more
    // than 0.1 s of sinking.
    Steps(6);
    EXPECT_TRUE(Crowd().crowd.empty());
}

TEST_F(CharacterTest, FeverKeepsTheCrowdAfloatUntilItEnds) {
    PlayAway(1);
    Player& crowd = Crowd();
    crowd.feverDuration = 0.2f;
    crowd.FeverStart();
    WaterUnder(0);
    // 0.18 s, still inside the 0.2 s of fever but well past the normal sinking limit.
    Steps(9);
    EXPECT_TRUE(crowd.feverOn);
    EXPECT_EQ(crowd.crowd.size(), 1u);
    EXPECT_GT(Member(0).SinkTimer(), 0.1f) << "the sink time still adds up";
    // 0.22 s in all, so the fever is over. The sink time gathered meanwhile is already past the
    // limit, and no new countdown is granted.
    Steps(2);
    EXPECT_FALSE(crowd.feverOn);
    EXPECT_TRUE(crowd.crowd.empty()) << "lost at the first uncovered step after the fever";
}

TEST_F(CharacterTest, OutsideFeverTouchingAWreckKnocksItAway) {
    PlayAway(1);
    Car& wreck = MakeCar(MemberPosition(0) + Vec3{0, 0.8f, 0}, true);
    Steps(2);  // the explosion pushes during the step after the contact
    EXPECT_EQ(Crowd().crowd.size(), 1u);
    EXPECT_FALSE(IsRagdoll(Member(0)));
    // The speed shows that the explosion reached the wreck; a mere touch would leave it slower.
    EXPECT_GT(glm::length(wreck.rigid->Velocity()), 5.0f);
}

TEST_F(CharacterTest, InFeverAVehicleIsSmashedAndAWreckIgnored) {
    PlayAway(2);
    Player& crowd = Crowd();
    crowd.feverDuration = 10;
    crowd.FeverStart();
    // One live vehicle and one wreck, each on a member of its own, so both cases play out in the
    // same steps.
    Car& live = MakeCar(MemberPosition(0) + Vec3{0, 0.8f, 0});
    Car& wreck = MakeCar(MemberPosition(1) + Vec3{0, 0.8f, 0}, true);
    Steps(2);
    EXPECT_EQ(crowd.crowd.size(), 2u);
    EXPECT_TRUE(live.rigid->UseGravity()) << "knocked off its path";
    EXPECT_GT(glm::length(live.rigid->Velocity()), 5.0f);
    EXPECT_LT(glm::length(wreck.rigid->Velocity()), 5.0f) << "no explosion for the wreck";
    EXPECT_FALSE(crowd.lastVehiculePercuted);
}

TEST_F(CharacterTest, APickupTouchedByThreeMembersAddsItsValueOnce) {
    PlayAway(3);
    Player& crowd = Crowd();
    // The expected total of 3 plus the pickup's value needs a crowd limit that leaves room for it.
    crowd.maxPeopleInCrowd = 60;
    GameObject& holder = MakeObject("Test pickup", "Untagged", MemberPosition(1));
    RigidBody& body = holder.AddComponent<RigidBody>();
    body.SetIsKinematic(true);
    Multiplier& pickup = holder.AddComponent<Multiplier>();
    pickup.rigid = &body;
    pickup.skinID = 0;
    // Reaches 1.5 slot gaps plus 0.5 to either side of member 1 along z, so all three members
    // touch it in the same step.
    MakeTrigger("Multiplier", MemberPosition(1), {2, 2, 3 * kSlotGap + 1}, &holder.GetNode());
    // Read from the game's own table by the same index as the pickup's skinID, so the test follows
    // the data.
    const int value = PrefAndConst::instance->allMultipliers.at(0)->value;
    Steps(1);
    EXPECT_TRUE(pickup.used);
    EXPECT_EQ(crowd.crowd.size(), static_cast<std::size_t>(3 + value));
}

TEST_F(CharacterTest, ALostMemberTurnsGreyInEverySlot) {
    PlayAway(1);
    Character& member = Member(0);
    // Counted before the loss, to show that turning grey replaces the materials without adding or
    // dropping a slot.
    const std::size_t slots = member.skin->MaterialCount();
    MakeCar(MemberPosition(0) + Vec3{0, 0.8f, 0});
    Steps(1);
    const Material grey = ToMaterial(*PrefAndConst::instance->deadCharacterMaterial);
    ASSERT_EQ(member.skin->MaterialCount(), slots);
    for (std::size_t i = 0; i < slots; ++i)
        EXPECT_EQ(member.skin->DrawnMaterial(i), grey) << "slot " << i;
}

TEST_F(CharacterTest, WithRealisticLooksALostMemberKeepsItsMaterials) {
    PlayAway(1);
    Game().realistCharacter = true;
    Character& member = Member(0);
    const Material before = member.skin->DrawnMaterial(0);
    MakeCar(MemberPosition(0) + Vec3{0, 0.8f, 0});
    Steps(1);
    // Without this, an unchanged material could simply mean that the car had missed.
    ASSERT_TRUE(IsRagdoll(member));
    EXPECT_EQ(member.skin->DrawnMaterial(0), before);
}

TEST_F(CharacterTest, TheRagdollBonesWakeOnlyOnALoss) {
    PlayAway(1);
    Character& member = Member(0);
    std::vector<RigidBody*> bones =
        member.hips->GetGameObject().GetComponentsInChildren<RigidBody>();
    // An empty list would let the loops over the bones pass without checking anything.
    ASSERT_FALSE(bones.empty());
    for (RigidBody* bone : bones)
        EXPECT_TRUE(bone->IsKinematic());
    for (Collider* bone : member.hips->GetGameObject().GetComponentsInChildren<Collider>())
        EXPECT_FALSE(bone->IsEnabled());
    // Called directly, without a collision, so only the switch itself is tested: bodies turn
    // dynamic and colliders come on together.
    member.TurnOnRagdoll();
    for (RigidBody* bone : bones)
        EXPECT_FALSE(bone->IsKinematic());
    for (Collider* bone : member.hips->GetGameObject().GetComponentsInChildren<Collider>())
        EXPECT_TRUE(bone->IsEnabled());
}

}  // namespace
}  // namespace scurry
