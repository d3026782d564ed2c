/*
 * Checks the crowd as a body: how slots are laid out and handed out, how members join, glide, run
 * and are lost, and when a near miss shows its text. Most tests first call PlayAway, which starts
 * play and moves a few members clear of the level, then place a car or trigger on a member and
 * advance single physics steps. Tuning fields are overwritten after that call, so the expected
 * numbers do not hang on the data pack. Losses lead on to the game's lose sequence, while reaching
 * the far side switches the dangers off.
 */
#include "crowd/CrowdFixture.h"

#include "input/InputManager.h"
#include "platform/animation/Animator.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Camera.h"
#include "ui/MenuManager.h"

#include <gtest/gtest.h>

namespace scurry {
namespace {

class PlayerTest : public test::CrowdFixture {};

TEST_F(PlayerTest, SlotsAreSpacedWithinTheDiscNearestFirst) {
    Player& crowd = Crowd();
    crowd.maxPeopleInCrowd = 40;
    crowd.circleRadius = 3;
    crowd.step = 0.5f;
    // The layout is returned and not stored, so the slots the crowd is using stay as they were.
    const std::vector<Vec3> slots = crowd.CreateAllPosition();
    ASSERT_FALSE(slots.empty());
    // Only an upper bound: random placement may find fewer slots than the cap allows.
    EXPECT_LE(slots.size(), 40u);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        EXPECT_EQ(slots[i].y, 0);
        EXPECT_LE(glm::length(slots[i]), 3.0f + 1e-5f);
        if (i > 0) {
            EXPECT_LE(glm::length(slots[i - 1]), glm::length(slots[i]));
        }
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_GE(glm::distance(slots[i], slots[j]), 0.5f) << i << " and " << j;
    }
}

TEST_F(PlayerTest, ADiscTooSmallForTheSpacingGivesFewerSlots) {
    Player& crowd = Crowd();
    crowd.maxPeopleInCrowd = 30;
    crowd.circleRadius = 0.5f;
    crowd.step = 0.6f;
    const std::size_t slots = crowd.CreateAllPosition().size();
    EXPECT_GE(slots, 1u);
    // Five points in this disc can be at most about 0.59 apart, as a regular pentagon on its rim,
    // so a spacing of 0.6 leaves room for four.
    EXPECT_LT(slots, 5u) << "no more than a handful of points 0.6 apart fit in a 0.5 disc";
}

// The slot numbers already held, one per member, and the number the next member should get.
struct SlotCase {
    std::vector<int> held;
    int expected;
};

class PositionIdTest : public test::CrowdFixture, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(PositionIdTest, TheNextMemberTakesTheLowestFreeSlot) {
    // PlayAway only keeps members the level started with, so a case may not hold more slots than
    // there are starting members.
    PlayAway(static_cast<int>(GetParam().held.size()));
    Player& crowd = Crowd();
    // Four slots whatever the number of members. Their positions can coincide because only the
    // numbers are searched.
    crowd.possiblePositions.assign(4, Vec3{0, 0, 0});
    for (std::size_t i = 0; i < GetParam().held.size(); ++i)
        Member(static_cast<int>(i)).positionID = GetParam().held[i];
    EXPECT_EQ(crowd.GetPositionID(), GetParam().expected);
}

// A gap is filled before the end, so 0, 1 and 3 give 2. The order in which members hold their
// slots does not matter, and with all four held the answer falls back to 0.
INSTANTIATE_TEST_SUITE_P(Slots, PositionIdTest,
                         ::testing::Values(SlotCase{{0}, 1}, SlotCase{{0, 1, 3}, 2},
                                           SlotCase{{3, 1, 2}, 0}, SlotCase{{0, 1, 2, 3}, 0}));

TEST_F(PlayerTest, TheCrowdNeverGrowsPastItsCap) {
    PlayAway(1);
    Player& crowd = Crowd();
    crowd.maxPeopleInCrowd = 4;
    // Only three of the twelve fit beside the first member. Later requests then add no one, and a
    // negative count neither adds nor removes.
    crowd.CreateFollower(12);
    EXPECT_EQ(crowd.crowd.size(), 4u);
    crowd.CreateFollower(5);
    EXPECT_EQ(crowd.crowd.size(), 4u);
    crowd.CreateFollower(-3);
    EXPECT_EQ(crowd.crowd.size(), 4u);
}

TEST_F(PlayerTest, StartingMembersFillTheInnerSlotsAndOnlyTheFirstAppearsAtFullSize) {
    Player& crowd = Crowd();
    ASSERT_EQ(static_cast<int>(crowd.crowd.size()), crowd.startingCrowd);
    for (int i = 0; i < crowd.startingCrowd; ++i)
        EXPECT_EQ(Member(i).positionID, i);
    // Full size is the scale of the skin's own root, which need not be 1.
    const Vec3 full = PrefAndConst::instance->skin->Root().GetNode().LocalScale();
    EXPECT_EQ(Member(0).GetNode().LocalScale(), full);

    crowd.CreateFollower(1);
    Character& newcomer = *crowd.crowd.back();
    EXPECT_EQ(newcomer.GetNode().LocalScale(), Vec3(0)) << "a newcomer grows from nothing";
    // Waits out the whole appear tween, with 0.1 s to spare.
    Seconds(PrefAndConst::instance->characterAppearTween.delay +
            PrefAndConst::instance->characterAppearTween.duration + 0.1f);
    EXPECT_NEAR(newcomer.GetNode().LocalScale().x, full.x, 1e-4f);
}

TEST_F(PlayerTest, AFullCrowdGivesTheNextMemberSlotZero) {
    PlayAway(2);
    Player& crowd = Crowd();
    // The cap leaves room for a third member, but only two slots exist: the crowd's size and its
    // number of slots are separate limits.
    crowd.maxPeopleInCrowd = 5;
    crowd.CreateFollower(1);
    EXPECT_EQ(crowd.crowd.back()->positionID, 0) << "both slots are held";
}

TEST_F(PlayerTest, MembersGlideToTheirSlotsAndStandAroundTheCentre) {
    PlayAway(1);
    Player& crowd = Crowd();
    crowd.speed = 5;
    crowd.possiblePositions = {{2, 0, 0}};
    Member(0).actualDecal = {0, 0, 0};
    Steps(10);  // 0.2 s at 5 units a second: 1 unit of the way
    EXPECT_NEAR(Member(0).actualDecal.x, 1, 1e-4f);
    // The unit still to go needs ten steps. The spare ones show that a member stops on its slot
    // and does not overshoot.
    Steps(20);
    EXPECT_EQ(Member(0).actualDecal, Vec3(2, 0, 0)) << "arrives exactly";
    const Vec3 centre = crowd.GetNode().Position();
    EXPECT_NEAR(Member(0).rigid->Position().x, centre.x + 2, 1e-4f);
    EXPECT_NEAR(Member(0).rigid->Position().z, centre.z, 1e-4f);
}

TEST_F(PlayerTest, AMemberRenumberedPastTheLastSlotSharesOneCountedFromSlotZero) {
    PlayAway(2);
    Player& crowd = Crowd();
    Member(1).positionID = 3;  // two slots: 3 wraps round to slot 1
    Member(1).actualDecal = {0, 0, 0};
    // Ample time for the glide, so the exact comparison sees the slot itself and not a point on
    // the way.
    Seconds(2);
    EXPECT_EQ(Member(1).actualDecal, crowd.possiblePositions[1]);
}

struct MoveCase {
    bool fever;
    float expected;
};

class MoveTest : public test::CrowdFixture, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveTest, OneSecondOfHoldingAtSpeedFive) {
    PlayAway(1);
    Player& crowd = Crowd();
    crowd.speed = 5;
    crowd.speedBoostFever = 0.5f;
    crowd.feverOn = GetParam().fever;
    // Set before FeverStart and far longer than the one second of holding, so the fever cannot run
    // out and slow the crowd midway.
    crowd.feverDuration = 100;
    if (GetParam().fever) crowd.FeverStart();
    const float start = crowd.GetNode().Position().x;
    Press(Playfield());
    Steps(50);
    EXPECT_NEAR(crowd.GetNode().Position().x - start, GetParam().expected, 1e-4f);
    EXPECT_EQ(crowd.GetNode().Position().z, kAway.z) << "no steering in depth";
}

// Fever multiplies the speed by 1 + 0.5, so 5 units become 7.5. The plain case also relies on the
// bar not filling within the second, since a fever starting midway would carry the crowd past 5.
INSTANTIATE_TEST_SUITE_P(Speeds, MoveTest,
                         ::testing::Values(MoveCase{false, 5.0f}, MoveCase{true, 7.5f}));

TEST_F(PlayerTest, ReleasingStopsTheCrowdAtOnceAndTheMembersStopRunning) {
    PlayAway(2);
    Player& crowd = Crowd();
    Press(Playfield());
    Steps(5);
    EXPECT_TRUE(Member(0).anim->GetBool("Running"));
    Release();
    // One step lets the crowd take in the release before its resting place is noted.
    Steps(1);
    const float stopped = crowd.GetNode().Position().x;
    Steps(10);
    EXPECT_EQ(crowd.GetNode().Position().x, stopped);
    EXPECT_FALSE(Member(0).anim->GetBool("Running"));
    EXPECT_FALSE(Member(1).anim->GetBool("Running"));
}

TEST_F(PlayerTest, WithoutTheHudHoldingNeitherMovesNorCharges) {
    PlayAway(1);
    Player& crowd = Crowd();
    MenuManager::instance->gameMenu->GetGameObject().SetActive(false);
    const float start = crowd.GetNode().Position().x;
    // The tap that started play may have left some charge, so it is compared with itself and not
    // with zero. Equality also shows that the charge does not drain.
    const float charge = crowd.FeverCharge();
    Press(Playfield());
    Steps(20);
    EXPECT_EQ(crowd.GetNode().Position().x, start);
    EXPECT_EQ(crowd.FeverCharge(), charge);
}

TEST_F(PlayerTest, TheMarkerShowsOnlyWhileTheCrowdIsActive) {
    Player& crowd = Crowd();
    EXPECT_FALSE(crowd.designationContainer->ActiveSelf()) << "hidden while the level waits";
    Click(Playfield());
    EXPECT_TRUE(crowd.activated);
    // Being active in the scene needs the parents active as well, a stricter test than the
    // marker's own flag used above.
    EXPECT_TRUE(crowd.designationContainer->ActiveInScene());
    crowd.ReachOtherSide();
    EXPECT_FALSE(crowd.activated);
    EXPECT_FALSE(crowd.designationContainer->ActiveInScene());
}

TEST_F(PlayerTest, TheFeverEffectGrowsWithTheCrowdsShareOfTheSlots) {
    PlayAway(2);
    Player& crowd = Crowd();
    crowd.maxScaleFeverFx = 3;
    crowd.possiblePositions.resize(8);
    Frames(1);
    // The scale runs from 1 to the maximum with members over slots: 2 of 8 is a quarter of the way
    // from 1 to 3, so 1.5.
    EXPECT_NEAR(crowd.feverFx->GetNode().LocalScale().x, 1 + 2 * 0.25f, 1e-5f);
    // The cap has to admit all eight, or the crowd could not fill its slots and reach the full
    // scale of 3.
    crowd.maxPeopleInCrowd = 8;
    crowd.CreateFollower(6);
    Frames(1);
    EXPECT_NEAR(crowd.feverFx->GetNode().LocalScale().y, 3, 1e-5f);
}

TEST_F(PlayerTest, OnceTheWinIsDecidedTheCrowdNoLongerPlacesItsMembers) {
    PlayAway(1);
    Game().winSequence = true;
    // A kinematic body is moved by neither gravity nor contacts, so any change of position would
    // have to come from the crowd. Moving the crowd's centre 10 units away makes such a change
    // plain to see.
    Member(0).rigid->SetIsKinematic(true);
    const Vec3 at = Member(0).rigid->Position();
    Crowd().GetNode().SetPosition(kAway + Vec3{10, 0, 0});
    Steps(3);
    EXPECT_EQ(Member(0).rigid->Position(), at);
}

// Losses

TEST_F(PlayerTest, ACrowdOfOneHitByACarIsLostInTheSamePhysicsStep) {
    PlayAway(1);
    Character& member = Member(0);
    // The car's box is 1.6 high, so raising its centre by 0.8 stands it on the member's ground
    // level and makes it overlap the member from the first step.
    Car& car = MakeCar(MemberPosition(0) + Vec3{0, 0.8f, 0});
    // Clears the pulses from the start of play, because the whole list is compared below.
    haptics->played.clear();
    Steps(1);

    EXPECT_TRUE(IsRagdoll(member));
    EXPECT_FALSE(member.col->IsEnabled());
    EXPECT_FALSE(member.anim->IsEnabled());
    EXPECT_TRUE(Crowd().crowd.empty());
    EXPECT_TRUE(Game().loseSequence) << "the lose sequence has started";
    EXPECT_FALSE(Crowd().activated);
    EXPECT_FALSE(Crowd().designationContainer->ActiveInScene());
    EXPECT_EQ(Crowd().lastVehiculePercuted.Get(), &car);
    // The removal's Light falls inside the 0.1 s after the hit's Medium.
    EXPECT_EQ(haptics->played, std::vector<HapticPreset>{HapticPreset::MediumImpact});
    const CameraController& camera = *Game().cameraController;
    EXPECT_EQ(camera.cam->fieldOfView, camera.camDataLost.fov) << "the lost view has begun";
    EXPECT_EQ(member.parentScript.Get(), &Crowd()) << "a lost member keeps its crowd";
}

TEST_F(PlayerTest, AHitThrowsTheRagdollUpAndAway) {
    PlayAway(1);
    const Vec3 start = Member(0).hips->Position();
    // The box reaches 0.8 to either side, so at 0.6 it still overlaps the member while its centre
    // gives the push a clear direction.
    MakeCar(MemberPosition(0) + Vec3{-0.6f, 0.8f, 0});
    Character& member = Member(0);
    Steps(10);
    EXPECT_GT(member.hips->Position().y, start.y + 0.2f);
    EXPECT_GT(member.hips->Position().x, start.x) << "away from the car, on the -X side";
}

TEST_F(PlayerTest, TwoLossesInOneStepFromThreeMembersLeaveOneAndPlayGoesOn) {
    PlayAway(3);
    // Taken before the losses, since the list closes up as members leave it. Slots are 3 apart and
    // a car reaches only 0.8, so each car hits just its own member.
    Character& survivor = Member(0);
    MakeCar(MemberPosition(1) + Vec3{0, 0.8f, 0});
    MakeCar(MemberPosition(2) + Vec3{0, 0.8f, 0});
    Steps(1);
    ASSERT_EQ(Crowd().crowd.size(), 1u);
    EXPECT_EQ(Crowd().crowd[0].Get(), &survivor);
    EXPECT_FALSE(Game().loseSequence);
    EXPECT_TRUE(Crowd().activated);
}

TEST_F(PlayerTest, RemovingAStrangerKeepsTheCrowd) {
    PlayAway(2);
    Player& crowd = Crowd();
    Character* first = crowd.crowd[0].Get();
    Character* second = crowd.crowd[1].Get();
    crowd.CreateFollower(1);
    Character& stranger = *crowd.crowd.back();
    // The first call removes the newcomer, which makes it a stranger for the second. That second
    // call must find no match and leave the two others in their order.
    crowd.RemoveCharacterFromCrowd(stranger);
    crowd.RemoveCharacterFromCrowd(stranger);
    ASSERT_EQ(crowd.crowd.size(), 2u);
    EXPECT_EQ(crowd.crowd[0].Get(), first);
    EXPECT_EQ(crowd.crowd[1].Get(), second);
}

TEST_F(PlayerTest, DeactivationStopsEveryMembersRun) {
    PlayAway(3);
    Press(Playfield());
    Steps(2);
    // The pointer stays pressed throughout. The first check runs before any step, so the run must
    // stop inside the call itself, and the second shows that holding does not start it again.
    Crowd().DeActivate();
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(Member(i).anim->GetBool("Running"));
    Steps(5);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(Member(i).anim->GetBool("Running")) << "input no longer reaches the crowd";
}

// Near misses

TEST_F(PlayerTest, CloseShowsAtMostOncePerQuietPeriod) {
    PlayAway(1);
    Player& crowd = Crowd();
    crowd.closeDuration = 0.5f;  // shorter than a text's rise, so every text is still up
    crowd.ReportClose();
    EXPECT_EQ(CloseTexts(), 1) << "the first near miss of a level shows at once";
    Seconds(0.25f);
    // Swallowed without renewing the quiet period: had it done so, silence would last until 0.75 s
    // and the report at 0.55 s would not show.
    crowd.ReportClose();
    EXPECT_EQ(CloseTexts(), 1);
    Seconds(0.3f);
    crowd.ReportClose();
    EXPECT_EQ(CloseTexts(), 2);
}

TEST_F(PlayerTest, CloseStaysQuietForAWhileAfterALoss) {
    PlayAway(2);
    Crowd().closeDuration = 1;
    MakeCar(MemberPosition(1) + Vec3{0, 0.8f, 0});
    Steps(1);
    ASSERT_EQ(Crowd().crowd.size(), 1u);
    // No near miss has been reported yet, so the silence can only come from the loss.
    Crowd().ReportClose();
    EXPECT_EQ(CloseTexts(), 0);
}

TEST_F(PlayerTest, ANearMissBehindTheCrowdShowsCloseAboveIt) {
    PlayAway(1);
    GameObject& zone = MakeTrigger("Death", MemberPosition(0), {2, 2, 2});
    // The volume is a trigger, so the member can stand inside it without being hit.
    zone.AddComponent<Car>();
    // The member must be registered inside the volume first, because the near miss is judged when
    // the vehicle leaves.
    Steps(2);
    EXPECT_EQ(CloseTexts(), 0) << "still alongside";
    // The crowd runs towards +X, so -5 puts the vehicle behind it and well clear of its 1-unit
    // reach.
    zone.GetNode().SetPosition(MemberPosition(0) + Vec3{-5, 0, 0});
    Steps(2);
    ASSERT_EQ(CloseTexts(), 1);
}

TEST_F(PlayerTest, AVehicleLeavingAheadOfTheCrowdIsNoNearMiss) {
    PlayAway(1);
    GameObject& zone = MakeTrigger("Death", MemberPosition(0), {2, 2, 2});
    zone.AddComponent<Car>();
    Steps(2);
    // The same exit on the other side: the vehicle is still ahead, so it has not been passed.
    zone.GetNode().SetPosition(MemberPosition(0) + Vec3{5, 0, 0});
    Steps(2);
    EXPECT_EQ(CloseTexts(), 0);
}

TEST_F(PlayerTest, PassingTheVehicleThatHitIsNoNearMiss) {
    PlayAway(1);
    // Without a quiet period, only the match with the vehicle that last hit can suppress the text.
    Crowd().closeDuration = 0;
    GameObject& zone = MakeTrigger("Death", MemberPosition(0), {2, 2, 2});
    Crowd().lastVehiculePercuted = &zone.AddComponent<Car>();
    Steps(2);
    zone.GetNode().SetPosition(MemberPosition(0) + Vec3{-5, 0, 0});
    Steps(2);
    EXPECT_EQ(CloseTexts(), 0);
}

TEST_F(PlayerTest, AfterReachingTheFarSideVehiclesHarmNoOne) {
    PlayAway(1);
    // Comes before the car is placed. The same car position costs a crowd of one its member when
    // the far side has not been reached.
    Crowd().ReachOtherSide();
    MakeCar(MemberPosition(0) + Vec3{0, 0.8f, 0});
    Steps(2);
    EXPECT_EQ(Crowd().crowd.size(), 1u);
    EXPECT_FALSE(IsRagdoll(Member(0)));
    EXPECT_FALSE(Game().loseSequence);
}

}  // namespace
}  // namespace scurry
