/*
 * Launches tween records on a UI panel, directly or through an element that holds them by
 * category, and checks what happens at launch, while running and at the end. A launch goes through
 * the kill list, the start effect and the start values before the tween runs; completion brings
 * the end effect and the launch list. Tests set up a record, launch it, let time pass with Run and
 * read the panel, or count tweens by ID with EndTweens. Tweens that last 10 s serve as ones that
 * are still running when a test looks.
 */
#include "ui/MagicFixture.h"

#include "platform/core/World.h"

#include <gtest/gtest.h>

namespace scurry {
namespace {

class MagicDatasTest : public MagicFixture {};

TEST_F(MagicDatasTest, AMoveRunsFromItsStartToItsEndWithItsDelay) {
    TweenInfos move = Record(MagicType::Move, 1);
    move.moveStart = {-100, 0, 0};
    move.moveEnd = {100, 50, 0};
    move.startDelay = 0.5f;
    MagicDatas::LaunchMagicTween(move);
    EXPECT_EQ(PanelAt(), Vec2(-100, 0)) << "start values are set at launch, before the delay";
    Run(0.5f);
    EXPECT_NEAR(PanelAt().x, -100, 1e-3f);
    // One second after the launch, half of it delay, the move is halfway: x = 0 between -100 and
    // 100, and y = 25 between 0 and 50.
    Run(0.5f);
    EXPECT_NEAR(PanelAt().x, 0, 1e-3f);
    EXPECT_NEAR(PanelAt().y, 25, 1e-3f);
    Run(0.6f);
    EXPECT_EQ(PanelAt(), Vec2(100, 50));
}

TEST_F(MagicDatasTest, EveryBuilderAppliesAllStartValuesWhateverItsType) {
    // Hidden first, so that its being active after the launch is the launch's doing.
    panel.GetGameObject().SetActive(false);
    TweenInfos scale = Record(MagicType::Scale, 1);
    scale.moveStart = {30, -40, 0};
    scale.rotationStart = {0, 0, 90};
    scale.scaleStart = {0.5f, 0.5f, 0.5f};
    scale.scaleEnd = {2, 2, 2};
    MagicDatas::LaunchMagicTween(scale);
    EXPECT_TRUE(panel.GetGameObject().ActiveInScene());
    EXPECT_EQ(PanelAt(), Vec2(30, -40));
    EXPECT_NEAR(panel.GetNode().EulerAngles().z, 90, 1e-3f);
    EXPECT_EQ(panel.GetNode().LocalScale(), Vec3(0.5f));
}

TEST_F(MagicDatasTest, AKillListCompletesTheOtherTweenBeforeTheStartEffectAndValues) {
    // Idle 0 moves the panel to x = 100 and hides it when it completes; Show 0 kills Idle 0,
    // then shows the panel from x = -50. Done the other way round, the panel would end hidden at
    // x = 100.
    TweenInfos idle = Record(MagicType::Move, 10);
    idle.moveEnd = {100, 0, 0};
    idle.endEffect = effect::Unactive;
    TweenInfos show = Record(MagicType::Move, 1);
    show.killCategorieTarget = {Categorie::Idle};
    show.killCategorieID = {0};
    show.startEffect = effect::Active;
    show.moveStart = {-50, 0, 0};
    show.moveEnd = {-50, 0, 0};
    // The lists take copies of the records, so a change to the local record after this point would
    // not reach the element.
    element.idleTweens = {idle};
    element.showTweens = {show};
    element.SetEnabled(true);
    element.LaunchSpecificTween(Categorie::Idle, 0);
    Run(0.1f);

    element.LaunchSpecificTween(Categorie::Show, 0);
    EXPECT_TRUE(panel.GetGameObject().ActiveSelf());
    // This move starts and ends at x = -50, so any other position must come from the idle move,
    // whose end is x = 100.
    EXPECT_EQ(PanelAt(), Vec2(-50, 0));
    EXPECT_EQ(EndTweens(element.TweenId(Categorie::Idle, 0)), 0) << "the idle tween was removed";
}

// Each graphic gets a tween of its own, and each completion runs the launch list. The event tween
// is therefore launched twice, and at 10 s long both copies are still there to be counted.
TEST_F(MagicDatasTest, AFadeOfTwoGraphicsCompletesTwiceAndRunsItsLaunchListTwice) {
    TweenInfos fade = Record(MagicType::Fade, 0.2f);
    fade.targetImage = &image;
    fade.TargetTextMesh = &label;
    fade.FadeStart = 0;
    fade.FadeEnd = 1;
    fade.launchCategorieTarget = {Categorie::Event};
    fade.launchCategorieID = {0};
    TweenInfos follow = Record(MagicType::Rotate, 10);
    element.showTweens = {fade};
    element.eventTweens = {follow};
    element.SetEnabled(true);

    element.LaunchSpecificTween(Categorie::Show, 0);
    EXPECT_EQ(image.Alpha(), 0);
    EXPECT_EQ(label.Alpha(), 0);
    Run(0.1f);
    EXPECT_NEAR(image.Alpha(), 0.5f, 0.05f);
    EXPECT_NEAR(label.Alpha(), 0.5f, 0.05f);
    Run(0.2f);
    EXPECT_EQ(image.Alpha(), 1);
    EXPECT_EQ(label.Alpha(), 1);
    EXPECT_EQ(EndTweens(element.TweenId(Categorie::Event, 0)), 2);
}

TEST_F(MagicDatasTest, AFadeWithoutGraphicsMakesNoTweenAndNothingFollows) {
    TweenInfos fade = Record(MagicType::Fade, 0.1f);
    // Serves as a detector: had anything completed, the panel would now be hidden.
    fade.endEffect = effect::Unactive;
    MagicDatas::LaunchMagicTween(fade);
    Run(0.3f);
    EXPECT_TRUE(panel.GetGameObject().ActiveSelf());
}

TEST_F(MagicDatasTest, AnUnactiveRecordChangesNothingAtAll) {
    TweenInfos idle = Record(MagicType::Move, 10);
    idle.moveEnd = {100, 0, 0};
    TweenInfos off = Record(MagicType::Scale, 1);
    // Each setting below would leave a visible trace if it were applied: the kill would send the
    // panel to x = 100, the start effect would hide it, and the start scale would shrink it to
    // nothing.
    off.Unactive = true;
    off.killCategorieTarget = {Categorie::Idle};
    off.killCategorieID = {0};
    off.startEffect = effect::Unactive;
    off.scaleStart = {0, 0, 0};
    element.idleTweens = {idle};
    element.showTweens = {off};
    element.SetEnabled(true);
    element.LaunchSpecificTween(Categorie::Idle, 0);
    Run(0.1f);
    const Vec2 before = PanelAt();

    element.LaunchSpecificTween(Categorie::Show, 0);
    EXPECT_TRUE(panel.GetGameObject().ActiveSelf());
    EXPECT_EQ(panel.GetNode().LocalScale(), Vec3(1));
    EXPECT_EQ(PanelAt(), before);
    // The counts are 0 for the record that never started and 1 for the idle move that is still
    // running.
    EXPECT_EQ(EndTweens(element.TweenId(Categorie::Show, 0)), 0);
    EXPECT_EQ(EndTweens(element.TweenId(Categorie::Idle, 0)), 1) << "the kill list did not run";
}

TEST_F(MagicDatasTest, ARecordOfTypeNoneRunsItsKillsAndStartEffectButNeverItsEnd) {
    TweenInfos idle = Record(MagicType::Move, 10);
    idle.moveEnd = {100, 0, 0};
    TweenInfos none = Record(MagicType::None);
    none.killCategorieTarget = {Categorie::Idle};
    none.killCategorieID = {0};
    none.startEffect = effect::Active;
    none.endEffect = effect::Delete;
    none.launchCategorieTarget = {Categorie::Idle};
    none.launchCategorieID = {0};
    element.idleTweens = {idle};
    element.showTweens = {none};
    element.SetEnabled(true);
    element.LaunchSpecificTween(Categorie::Idle, 0);
    // Hidden by hand so that the start effect has something to change.
    panel.GetGameObject().SetActive(false);

    element.LaunchSpecificTween(Categorie::Show, 0);
    EXPECT_TRUE(panel.GetGameObject().ActiveSelf());
    EXPECT_EQ(PanelAt(), Vec2(100, 0)) << "the killed idle move jumped to its end";
    Run(0.5f);
    EXPECT_FALSE(panel.GetGameObject().IsDestroyRequested());
    // The kill removed the idle move, and the launch list would have started it again; zero shows
    // that it did not run. The delete effect is likewise left out, since there is no tween to
    // complete.
    EXPECT_EQ(EndTweens(element.TweenId(Categorie::Idle, 0)), 0);
}

TEST_F(MagicDatasTest, AMoveResetsItsImageAlphaToTheFadeStart) {
    TweenInfos move = Record(MagicType::Move, 1);
    move.targetImage = &image;
    move.FadeStart = 0;
    image.SetColor({0.2f, 0.4f, 0.6f, 1});
    MagicDatas::LaunchMagicTween(move);
    // Halfway through the move the alpha is still at the value set at launch: a move sets the
    // fade's start but does not fade.
    Run(0.5f);
    EXPECT_EQ(image.Color(), (Rgba{0.2f, 0.4f, 0.6f, 0})) << "red, green and blue are kept";
}

TEST_F(MagicDatasTest, WithoutStartValuesAScaleRunsFromTheCurrentScaleButTheAlphaStillJumps) {
    panel.GetNode().SetLocalScale({2, 2, 2});
    panel.SetAnchoredPosition({70, 0});
    TweenInfos scale = Record(MagicType::Scale, 1);
    scale.noStartValues = true;
    scale.scaleStart = {0, 0, 0};
    scale.scaleEnd = {4, 4, 4};
    scale.moveStart = {-300, 0, 0};
    scale.targetImage = &image;
    scale.FadeStart = 0.25f;
    MagicDatas::LaunchMagicTween(scale);
    EXPECT_EQ(image.Alpha(), 0.25f);
    EXPECT_EQ(PanelAt(), Vec2(70, 0));
    // Half of the way from the current scale 2 to 4 is 3. Had the start scale of 0 been used, the
    // result would be 2.
    Run(0.5f);
    EXPECT_NEAR(panel.GetNode().LocalScale().x, 3, 0.05f);
}

TEST_F(MagicDatasTest, OnlyATweenOutsideTheTimeScaleRunsWhileTheGameIsPaused) {
    struct Case {
        bool useTimescale;
        float expectedX;
    };
    for (const Case& c : {Case{false, 50}, Case{true, 0}}) {
        panel.SetAnchoredPosition({0, 0});
        TweenInfos move = Record(MagicType::Move, 1);
        move.moveEnd = {100, 0, 0};
        move.useTimescale = c.useTimescale;
        // A fixed ID lets the end of the loop body remove this tween. Otherwise it would go on
        // moving the same panel once the time scale is back at 1, and disturb the next case.
        move.ID = "paused";
        Time::SetTimeScale(0);
        MagicDatas::LaunchMagicTween(move);
        Run(0.5f);
        EXPECT_NEAR(PanelAt().x, c.expectedX, 1) << "useTimescale " << c.useTimescale;
        Time::SetTimeScale(1);
        EndTweens("paused");
    }
}

TEST_F(MagicDatasTest, DeleteAtTheEndDestroysTheTargetAndStillRunsTheLaunchList) {
    TweenInfos scale = Record(MagicType::Scale, 0.1f);
    scale.endEffect = effect::Delete;
    scale.launchCategorieTarget = {Categorie::Event};
    scale.launchCategorieID = {0};
    TweenInfos event = Record(MagicType::None);
    // The follow-up acts on a different object, so its effect can still be read after the panel
    // has been destroyed.
    event.TargetRect = &MakeRect("Other", {0, 0}, {10, 10});
    event.startEffect = effect::Unactive;
    element.showTweens = {scale};
    element.eventTweens = {event};
    element.SetEnabled(true);
    Ref<RectTransform> target = &panel;

    element.LaunchSpecificTween(Categorie::Show, 0);
    Run(0.2f);
    EXPECT_FALSE(target) << "the panel was destroyed";
    EXPECT_FALSE(event.TargetRect->GetGameObject().ActiveSelf()) << "the launch list ran";
}

TEST_F(MagicDatasTest, AnEndlessTweenNeverCompletesEvenWhenKilled) {
    TweenInfos spin = Record(MagicType::Rotate, 0.1f);
    spin.rotationEnd = {0, 0, 180};
    // A loop number of -1 repeats without end. Killing a finite tween elsewhere in these tests
    // jumps it to its end and runs its end effect; here the panel stays visible, so the kill only
    // removed the tween.
    spin.loopNumber = -1;
    spin.endEffect = effect::Unactive;
    element.idleTweens = {spin};
    element.SetEnabled(true);
    element.LaunchSpecificTween(Categorie::Idle, 0);
    Run(1);
    element.KillSpecificTween(Categorie::Idle, 0);
    EXPECT_TRUE(panel.GetGameObject().ActiveSelf());
    EXPECT_EQ(EndTweens(element.TweenId(Categorie::Idle, 0)), 0);
}

}  // namespace
}  // namespace scurry
