/*
 * Checks pickups from the weighted choice of their kind to their removal. SetKinds fills the
 * tuning registry and rebuilds the pick list, which Initialisation then draws from for each pickup
 * that MakePickup builds. With the settings here a pickup moves between z = -18 and z = 18 at 3
 * units a second, after a wait of half a second per `lineID`, and expected positions follow from
 * those numbers. Fever is switched on the fixture's crowd, and a taken pickup is watched through a
 * handle, as its object is destroyed during the test.
 */
#include "TrafficFixture.h"

#include "platform/core/Random.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/HapticPreset.h"
#include "platform/ui/WorldText.h"
#include "traffic/Multiplier.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace scurry::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class MultiplierTest : public TrafficFixture {
  protected:
    static constexpr float kMaxZ = 18;
    static constexpr float kSpeed = 3;

    // The tuning registry holds plain pointers to these objects, so they are owned here for the
    // whole test. Kinds from an earlier SetKinds call stay alive, and growing the vectors does not
    // move the objects.
    std::vector<std::unique_ptr<MultiplierData>> kinds;
    std::vector<std::unique_ptr<MaterialAsset>> materials;
    // Inactive like the managers; the fever tests need a current level to be set.
    Level& level = Inactive("Level").AddComponent<Level>();

    MultiplierTest() {
        tuning.maxZ = kMaxZ;
        tuning.multiSpeed = kSpeed;
        tuning.delayBetweenMulti = 0.5f;
        // The shrink lasts 0.25 s and starts without delay.
        tuning.multiplierDisapear = {0, 0.25f, Ease::Linear, 0};
        game.currentLevel = &level;
        SetKinds({{2, 5}, {5, 3}});
    }

    /// Pickup kinds as (value, weight), each with a colour of its own; rebuilds the pick list.
    void SetKinds(std::vector<std::pair<int, int>> valueAndWeight) {
        tuning.allMultipliers.clear();
        for (auto [value, weight] : valueAndWeight) {
            auto& material = materials.emplace_back(std::make_unique<MaterialAsset>());
            // The count includes earlier calls: the constructor's two kinds take red 0.1 and 0.2,
            // so the first kind a test sets gets 0.3 and cannot be mistaken for a leftover.
            material->colour = {0.1f * static_cast<float>(materials.size()), 0.5f, 0.2f, 1};
            auto& kind = kinds.emplace_back(std::make_unique<MultiplierData>());
            kind->value = value;
            kind->weight = weight;
            kind->mat = material.get();
            tuning.allMultipliers.push_back(kind.get());
        }
        // The pick list holds positions in `allMultipliers`, so it must be rebuilt whenever that
        // list changes.
        tuning.SetMultiplierWeight();
    }

    /// A pickup under a lane node at `lanePosition`, made like the template and initialised
    /// the way the generator does.
    Multiplier& MakePickup(int lineID, Vec3 lanePosition = {6, 0, -30}) {
        GameObject& lane = scene.CreateObject("Road");
        lane.GetNode().SetPosition(lanePosition);
        GameObject& root = scene.CreateObject("Multiplier", &lane.GetNode());
        RigidBody& body = root.AddComponent<RigidBody>();
        body.SetIsKinematic(true);
        body.SetUseGravity(false);
        Multiplier& pickup = root.AddComponent<Multiplier>();
        pickup.rigid = &body;
        pickup.text = &scene.CreateObject("Label", &root.GetNode()).AddComponent<WorldText>();
        pickup.skin = &scene.CreateObject("Pad", &root.GetNode()).AddComponent<MeshRenderer>();
        // The number and the references above must be set before Initialisation, which works out
        // the delay from the number and writes to the label and the pad.
        pickup.lineID = lineID;
        pickup.Initialisation();
        return pickup;
    }

    float Z(const Multiplier& pickup) const { return pickup.GetNode().Position().z; }
};

TEST_F(MultiplierTest, ThePickListHoldsEachKindAsOftenAsItsWeight) {
    struct Case {
        std::vector<std::pair<int, int>> kinds;
        std::vector<int> list;
    };
    // The lists hold positions, not values. In the second case weights 0 and -1 add no entry but
    // still take up a position, so the kind worth 20 appears as 3.
    const Case cases[] = {
        {{{2, 3}, {5, 1}}, {0, 0, 0, 1}},
        {{{2, 0}, {5, 2}, {10, -1}, {20, 1}}, {1, 1, 3}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        SetKinds(c.kinds);
        EXPECT_THAT(tuning.multiplierWeight, ElementsAreArray(c.list));
    }
}

TEST_F(MultiplierTest, KindsComeUpByWeightAndAWeightOfZeroNever) {
    // Weights 3, 0 and 1 give shares of three quarters, none and one quarter: 300, 0 and 100 of
    // 400 draws. The margin of 40 is more than four standard deviations (about 8.7), and the fixed
    // seed makes the counts repeatable.
    SetKinds({{2, 3}, {5, 0}, {10, 1}});
    Random::Seed(12);
    int counts[3] = {};
    for (int i = 0; i < 400; ++i) {
        Multiplier& pickup = MakePickup(1);
        ++counts[pickup.skinID];
        EXPECT_EQ(pickup.text->text,
                  "+" + std::to_string(tuning.allMultipliers[pickup.skinID]->value));
    }
    EXPECT_EQ(counts[1], 0);
    EXPECT_NEAR(counts[0], 300, 40);
    EXPECT_NEAR(counts[2], 100, 40);
}

TEST_F(MultiplierTest, InitialisationLabelsColoursAndParksThePickupAtTheLaneStart) {
    SetKinds({{5, 1}});
    Multiplier& pickup = MakePickup(3, {7, 0.5f, -40});
    EXPECT_EQ(pickup.text->text, "+5");
    EXPECT_EQ(pickup.skin->DrawnMaterial(0).baseColour, kinds.back()->mat->colour);
    EXPECT_FALSE(pickup.used);
    // Measures the angle between the rotations, because a quaternion and its negative stand for
    // the same one and would differ by component.
    EXPECT_NEAR(Angle(pickup.text->GetNode().Rotation(), EulerToQuat({90, 90, 0})), 0, 0.01f);
    const Vec3 start = pickup.GetNode().Position();
    EXPECT_FLOAT_EQ(start.x, 7);
    EXPECT_FLOAT_EQ(start.y, 0.5f);
    EXPECT_FLOAT_EQ(start.z, -kMaxZ) << "whatever the lane's own z";
    // Lane 3 times 0.5 s.
    EXPECT_FLOAT_EQ(pickup.Delay(), 1.5f);
    EXPECT_EQ(pickup.Sens(), 1);
}

TEST_F(MultiplierTest, ThePickupOfTheFourthLaneWaitsTwoSecondsBeforeItMoves) {
    Multiplier& pickup = MakePickup(4);
    // Lane 4 waits 4 × 0.5 = 2 s, which is 100 steps of 0.02 s. After 99 it must still be parked,
    // and after 102 it must have left.
    Steps(99);
    EXPECT_FLOAT_EQ(Z(pickup), -kMaxZ);
    Steps(3);
    EXPECT_GT(Z(pickup), -kMaxZ);
    Steps(50);
    // One second of travel is 3 units; the tolerance is just over one step's 0.06.
    EXPECT_NEAR(Z(pickup), -kMaxZ + kSpeed * 1.0f, 0.07f);
}

TEST_F(MultiplierTest, ThePickupShuttlesBetweenTheEndsWithoutOvershooting) {
    Multiplier& pickup = MakePickup(0);
    float highest = -kMaxZ;
    float lowestAfterTop = kMaxZ;
    int turns = 0;
    int sens = pickup.Sens();
    // One leg is 36 units at 3 a second. The pickup turns near 12 s and 24 s, and a third turn
    // would come only near 36 s, hence exactly two.
    for (int step = 0; step < 50 * 30; ++step) {  // 30 s: more than two legs of 12 s
        Steps(1);
        highest = std::max(highest, Z(pickup));
        // Counts only once the top has been reached; otherwise the start at -18 would pass for the
        // return.
        if (highest >= kMaxZ - 0.06f) lowestAfterTop = std::min(lowestAfterTop, Z(pickup));
        EXPECT_LE(std::abs(Z(pickup)), kMaxZ + 1e-4f) << "step " << step;
        if (pickup.Sens() != sens) ++turns;
        sens = pickup.Sens();
    }
    EXPECT_GE(highest, kMaxZ - 0.06f);
    EXPECT_LE(lowestAfterTop, -kMaxZ + 0.06f);
    EXPECT_EQ(turns, 2);
}

TEST_F(MultiplierTest, InFeverEveryPickupGathersOnTheCrossingLineAndStaysThere) {
    Multiplier& pickup = MakePickup(0);
    Multiplier& later = MakePickup(2, {14, 0, -30});
    // By now the first pickup is near -12 and the second, which waited 1 s, near -15, so they
    // gather from different places.
    Seconds(2);
    crowd.feverOn = true;
    Seconds(8);
    EXPECT_NEAR(Z(pickup), 0, 1e-4f);
    EXPECT_NEAR(Z(later), 0, 1e-4f);
    Seconds(2);
    EXPECT_NEAR(Z(pickup), 0, 1e-4f);

    crowd.feverOn = false;
    Seconds(1);
    // The absolute value accepts either direction of departure from the line.
    EXPECT_NEAR(std::abs(Z(pickup)), kSpeed * 1.0f, 0.1f) << "it resumes its shuttle";
}

TEST_F(MultiplierTest, FeverMovesNoPickupInASceneWithoutALevel) {
    game.currentLevel = nullptr;
    Multiplier& pickup = MakePickup(0);
    crowd.feverOn = true;
    Seconds(4);
    // Without a level the ordinary shuttle goes on through fever: -18 + 4 × 3 = -6.
    EXPECT_NEAR(Z(pickup), -kMaxZ + 4 * kSpeed, 0.1f);
}

TEST_F(MultiplierTest, ATakenPickupStopsAtOnceAndIsGoneWhenItsShrinkEnds) {
    Multiplier& pickup = MakePickup(0);
    Seconds(1);
    const float z = Z(pickup);
    // The handle turns false once the object is destroyed, so it can be tested when `pickup` may
    // no longer be used.
    Ref<Multiplier> handle = &pickup;
    pickup.Disapear();
    EXPECT_TRUE(pickup.used);
    EXPECT_THAT(haptics.played, ElementsAre(HapticPreset::MediumImpact));
    // At 0.15 s of the 0.25 s shrink the object is smaller but still there; at 0.30 s it is gone.
    Seconds(0.15f);
    EXPECT_FLOAT_EQ(Z(pickup), z);
    EXPECT_LT(pickup.GetNode().LocalScale().x, 1);
    Seconds(0.15f);
    EXPECT_FALSE(handle);
}

TEST_F(MultiplierTest, AShrinkDelayedPastItsDurationIsCutShortByTheDestruction) {
    // The destruction is timed by the duration of 0.25 s and does not wait for this delay. At 0.2
    // s the scale is untouched, and at 0.3 s the object is gone.
    tuning.multiplierDisapear.delay = 0.5f;
    // Lane 6 waits 3 s, far longer than this test runs.
    Multiplier& pickup = MakePickup(6);  // still waiting: it can be taken all the same
    ASSERT_GT(pickup.Delay(), 0);
    Ref<Multiplier> handle = &pickup;
    pickup.Disapear();
    Seconds(0.2f);
    EXPECT_EQ(pickup.GetNode().LocalScale(), Vec3(1, 1, 1));
    Seconds(0.1f);
    EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace scurry::test
