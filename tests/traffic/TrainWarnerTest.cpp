/*
 * Runs a warning sign against a hand-built train on a straight track and checks when its countdown
 * starts, what it shows and when it may start again. Build lays out the track, the vehicles and
 * the sign; a test then advances frames or seconds and reads the label, the sign's scale and
 * SequenceOn. The pointers start out null, so Build has to come before Gap or any other use of
 * them.
 */
#include "TrafficFixture.h"

#include "platform/ui/WorldText.h"
#include "traffic/TrainWarner.h"

#include <gtest/gtest.h>

#include <cmath>

namespace scurry::test {
namespace {

class TrainWarnerTest : public TrafficFixture {
  protected:
    static constexpr float kSpeed = 60;  // a train lane drawn at 6 runs at 10 × 6

    Line* track = nullptr;
    Car* locomotive = nullptr;
    TrainWarner* warner = nullptr;
    WorldText* label = nullptr;

    TrainWarnerTest() { tuning.warningTween = {0, 0.3f, Ease::OutBack, 0}; }

    /// A track along Z through the sign at the origin; the locomotive at `z` heads for −Z when
    /// `towardsMinusZ`, else for +Z, or stands still when `moving` is false.
    void Build(float z, bool towardsMinusZ, bool moving = true) {
        const float far = towardsMinusZ ? 1000 : -1000;
        track = &MakeLane(0, far, -far);
        // Distance counts from the track's start, whichever end that is: z = 290 heading for -Z
        // starts at 1000 and gives 710, while z = 20 heading for +Z starts at -1000 and gives
        // 1020.
        const float distance = std::abs(far - z);
        locomotive = &AddVehicle(*track, kSpeed, distance, false);
        // Smaller distances put the three followers behind the locomotive, 9 apart, in either
        // direction.
        for (int i = 1; i <= 3; ++i)
            AddVehicle(*track, kSpeed, distance - 9 * i);
        if (!moving) locomotive->followedPath = nullptr;

        GameObject& sign = scene.CreateObject("TrainWarner", &track->GetNode());
        GameObject& text = scene.CreateObject("Text", &sign.GetNode());
        label = &text.AddComponent<WorldText>();
        warner = &sign.AddComponent<TrainWarner>();
        warner->text = label;
        warner->trainTrack = track;
        sign.GetNode().SetPosition({0, 0, 0});
        // Four seconds of travel at base speed: 4 × 60 = 240, the reach used by the tests below.
        warner->closeDistance = 4 * locomotive->speed;
    }

    /// Length of the offset from the point 50 ahead of the locomotive to the sign.
    float Gap() const {
        // A locomotive at z = 290 heading for -Z has its front point at z = 240, so the gap to the
        // sign at the origin is exactly 240.
        const Node& front = locomotive->GetNode();
        return glm::length(warner->GetNode().Position() -
                           (front.Position() + 50.0f * front.Forward()));
    }
};

TEST_F(TrainWarnerTest, TheSignStaysHiddenUntilTheTrainComes) {
    Build(600, true);
    Frames(1);
    EXPECT_EQ(warner->GetNode().LocalScale(), Vec3(0, 0, 0));
    EXPECT_FALSE(warner->SequenceOn());
}

// The gap starts at 250. Keeping the value from before each frame shows that the very frame that
// brought it to 240 or less also started the countdown; the limit of 120 frames ends the loop if
// it never starts.
TEST_F(TrainWarnerTest, TheCountdownStartsInTheFirstFrameTheFrontPointIsWithinReach) {
    Build(300, true);
    float previousGap = Gap();
    for (int frame = 0; frame < 120 && !warner->SequenceOn(); ++frame) {
        previousGap = Gap();
        Frames(1);
    }
    ASSERT_TRUE(warner->SequenceOn());
    EXPECT_LE(Gap(), 240);
    EXPECT_GT(previousGap, 240) << "it did not fire as early as it could";
    EXPECT_EQ(label->text, "!");
}

TEST_F(TrainWarnerTest, ACountdownFromTheFullReachShowsEachStepForOneSecond) {
    // Standing exactly 240 from the front point; fever does not stretch the count, which uses
    // the locomotive's base speed.
    Build(290, true, false);
    crowd.feverOn = true;
    Frames(1);
    ASSERT_TRUE(warner->SequenceOn());
    struct Step {
        float at;
        const char* text;
    };
    // Samples lie 0.05 s either side of each whole second, so a change that comes early or late by
    // more than that fails.
    const Step steps[] = {{0.02f, "!"}, {0.95f, "!"}, {1.05f, "3"}, {1.95f, "3"}, {2.05f, "2"},
                          {2.95f, "2"}, {3.05f, "1"}, {3.95f, "1"}, {4.05f, "0"}};
    float now = 0;
    for (const Step& step : steps) {
        Seconds(step.at - now);
        now = step.at;
        EXPECT_EQ(label->text, step.text) << "at " << step.at << " s";
        // Exact comparison of floats works here because the value was copied from the same
        // literal.
        if (step.at == 0.95f) {
            EXPECT_EQ(warner->GetNode().LocalScale(), Vec3(1, 1, 1)) << "popped up";
        }
    }
    Seconds(0.5f);
    EXPECT_EQ(warner->GetNode().LocalScale(), Vec3(0, 0, 0)) << "shrunk away after \"0\"";
}

TEST_F(TrainWarnerTest, NoSecondCountdownStartsUntilASecondAfterZero) {
    Build(290, true, false);
    Frames(1);
    Seconds(4.5f);
    EXPECT_EQ(label->text, "0");
    EXPECT_TRUE(warner->SequenceOn());
    // Zero appears at 4 s and stays for one second; 4.5 + 0.6 = 5.1 s is just past that.
    Seconds(0.6f);
    EXPECT_EQ(label->text, "!") << "re-armed, and the train is still in reach";
}

// In all three cases the front point is within 240 of the sign, for instance 60 away for z = -10.
// Distance alone would therefore start the countdown, and only the direction of travel speaks
// against it.
TEST_F(TrainWarnerTest, ATrainMovingAwayNeverTriggersTheSign) {
    struct Case {
        float z;
        bool towardsMinusZ;
    };
    for (const Case& c : {Case{-10, true}, Case{-45, true}, Case{20, false}}) {
        SCOPED_TRACE(c.z);
        Build(c.z, c.towardsMinusZ);
        Seconds(2);
        EXPECT_FALSE(warner->SequenceOn());
        EXPECT_EQ(warner->GetNode().LocalScale(), Vec3(0, 0, 0));
    }
}

}  // namespace
}  // namespace scurry::test
