/*
 * Checks the fever bar from charge to burst: holding fills it, releasing drains it, and a full bar
 * starts a timed fever that shows on the crowd, the HUD and the haptics. One member plays far from
 * the level, so no loss can interrupt. Tests hold or release the pointer, advance whole physics
 * steps, then compare the crowd's charge and timer with what the bar displays.
 */
#include "crowd/CrowdFixture.h"

#include "ui/MenuManager.h"

#include <gtest/gtest.h>

namespace scurry {
namespace {

class FeverTest : public test::CrowdFixture {
  protected:
    void SetUp() override {
        CrowdFixture::SetUp();
        PlayAway(1);
        Player& crowd = Crowd();
        // A physics step is 0.02 s, so holding adds 0.02 / 2 = 0.01 a step and releasing takes
        // 0.02 / 4 = 0.005. The step counts in the tests rest on these figures.
        crowd.timeToChargeFever = 2;
        crowd.timeToLoseFever = 4;
        crowd.feverDuration = 0.5f;
        Steps(10);  // the tap that started the game charged a little
        ASSERT_EQ(crowd.FeverCharge(), 0);
        // Drops the pulses from the start of play, so that a test counts only its own.
        haptics->played.clear();
    }
    GameMenu& Hud() { return *MenuManager::instance->gameMenu; }
    float Bar() { return Hud().feverBar->FillAmount(); }
    bool BarShown() { return Hud().feverBarParent->GetGameObject().ActiveSelf(); }
};

TEST_F(FeverTest, HoldingFromEmptyStartsFeverOnTheHundredAndFirstStep) {
    Player& crowd = Crowd();
    Press(Playfield());
    Steps(100);
    // 100 single-precision additions of 0.01 fall just short of 1.
    EXPECT_FALSE(crowd.feverOn);
    EXPECT_GT(crowd.FeverCharge(), 0.999f);
    EXPECT_TRUE(BarShown());
    Steps(1);
    EXPECT_TRUE(crowd.feverOn);
    // The charge is spent in the same step that starts the fever, and the bar then follows the
    // timer.
    EXPECT_EQ(crowd.FeverCharge(), 0);
    EXPECT_FLOAT_EQ(crowd.FeverTimer(), 0.5f);
    EXPECT_TRUE(crowd.feverFx->ActiveSelf());
    EXPECT_EQ(Played(HapticPreset::HeavyImpact), 1);
    EXPECT_TRUE(Hud().feverText->GetGameObject().ActiveSelf()) << "the fever banner scales in";
}

TEST_F(FeverTest, ReleasingAfterOneSecondLeavesHalfABarThatDrainsInTwoSeconds) {
    Player& crowd = Crowd();
    Press(Playfield());
    Steps(50);
    Release();
    EXPECT_NEAR(crowd.FeverCharge(), 0.5f, 1e-5f);
    EXPECT_NEAR(Bar(), 0.5f, 1e-5f);
    // Half a bar at 0.005 a step lasts 100 steps. Checking after 99 and again after 101 keeps
    // clear of the rounding at exactly 100.
    Steps(99);
    EXPECT_GT(crowd.FeverCharge(), 0);
    Steps(2);
    EXPECT_EQ(crowd.FeverCharge(), 0) << "never below empty";
    Frames(1);
    EXPECT_FALSE(BarShown()) << "an empty bar hides";
}

TEST_F(FeverTest, FeverRunsOutOnTheClockWhateverThePointerDoes) {
    Player& crowd = Crowd();
    Press(Playfield());
    Steps(101);
    ASSERT_TRUE(crowd.feverOn);
    Release();
    const float stoppedAt = crowd.GetNode().Position().x;
    // The fever lasts 0.5 / 0.02 = 25 steps. After 24 of them 0.02 s is left, and 0.02 / 0.5 gives
    // the 0.04 on the bar.
    Steps(24);
    EXPECT_TRUE(crowd.feverOn) << "0.48 s of a 0.5 s fever";
    EXPECT_EQ(crowd.GetNode().Position().x, stoppedAt) << "released: the crowd stands";
    EXPECT_NEAR(Bar(), 0.04f, 1e-4f) << "the bar shows the time left";
    Steps(1);
    EXPECT_FALSE(crowd.feverOn);
    EXPECT_FALSE(crowd.feverFx->ActiveSelf());
    EXPECT_EQ(Bar(), 0);
    EXPECT_EQ(crowd.FeverCharge(), 0) << "charging starts again from empty";
}

TEST_F(FeverTest, WinningInFeverEndsItAtOnce) {
    Player& crowd = Crowd();
    Press(Playfield());
    Steps(101);
    ASSERT_TRUE(crowd.feverOn);
    // No step runs between here and the checks, so the fever's own clock cannot be what ends it.
    crowd.ReachOtherSide();
    Game().GameWin();
    EXPECT_FALSE(crowd.feverOn);
    EXPECT_FALSE(crowd.feverFx->ActiveSelf());
}

// The expected colour lies a fraction t of the way between two of the three tuning colours.
struct ColourCase {
    float percent;
    int from;  // 0 start, 1 middle, 2 end
    int to;
    float t;
};

class FeverColourTest : public FeverTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(FeverColourTest, TheBarColourFollowsTheCharge) {
    const PrefAndConst& tuning = *PrefAndConst::instance;
    const Rgba stops[] = {tuning.feverColorStart, tuning.feverColorMiddle, tuning.feverColorEnd};
    const ColourCase& c = GetParam();
    // Called directly and read back without a step, so the crowd's real charge cannot repaint the
    // bar first.
    Crowd().UpdateFeverBar(c.percent);
    const Rgba expected = Rgba::Lerp(stops[c.from], stops[c.to], c.t);
    const Rgba shown = Hud().feverBar->Color();
    EXPECT_NEAR(shown.r, expected.r, 1e-5f);
    EXPECT_NEAR(shown.g, expected.g, 1e-5f);
    EXPECT_NEAR(shown.b, expected.b, 1e-5f);
    EXPECT_NEAR(shown.a, expected.a, 1e-5f);
}

// The first half of the charge runs from start to middle and the second from middle to end, so t
// is twice the distance into its half: 0.25 gives 0.5. A charge of 0.5 already belongs to the
// second half, and one below zero keeps the start colour.
INSTANTIATE_TEST_SUITE_P(Charges, FeverColourTest,
                         ::testing::Values(ColourCase{0.25f, 0, 1, 0.5f},
                                           ColourCase{0.5f, 1, 2, 0.0f},
                                           ColourCase{1.0f, 1, 2, 1.0f},
                                           ColourCase{-0.02f, 0, 1, 0.0f}));

}  // namespace
}  // namespace scurry
