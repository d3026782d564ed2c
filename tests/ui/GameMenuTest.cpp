/*
 * Checks the in-game HUD of a started game: markers and stars along the progression bar, the bar's
 * fill, the banners and the floating texts. The constructor starts the game, and tests then swap
 * the checkpoints, place the crowd at a share of the road width and let frames or seconds pass
 * before reading the HUD. Everything is reached through the managers' instance pointers, so the
 * helpers work only once the game has started. Waiting times are computed from the tuning values,
 * so most of them follow a change of the tuning.
 */
#include "support/GameFixture.h"

#include "camera/CameraController.h"
#include "crowd/Player.h"
#include "flow/GameManager.h"
#include "flow/PrefAndConst.h"
#include "level/CheckPoint.h"
#include "level/Level.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/WorldText.h"
#include "ui/MenuManager.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace scurry {
namespace {

// Notes where its object stood when it was destroyed.
class DestroyProbe : public Behaviour {
    SCURRY_COMPONENT(DestroyProbe)

  public:
    // Static, so that it outlives the destroyed object; empty means that no probe has been
    // destroyed yet. The fixture's constructor resets it, or a position from an earlier test would
    // count.
    static inline std::optional<Vec3> lastSeenAt;
    void OnDestroy() override { lastSeenAt = GetNode().Position(); }
};

class GameMenuTest : public test::GameFixture {
  protected:
    GameMenuTest() {
        DestroyProbe::lastSeenAt.reset();
        StartGame();
    }

    GameMenu& Hud() { return *MenuManager::instance->gameMenu; }
    Level& TheLevel() { return *GameManager::instance->currentLevel; }
    float RoadWidth() { return TheLevel().currentRoadWidth; }
    const PrefAndConst& Tuning() { return *PrefAndConst::instance; }

    /// Replaces the level's checkpoints by ones at these shares of the road width, and rebuilds
    /// the markers as a reset does.
    void CheckpointsAt(std::initializer_list<float> shares) {
        Level& level = TheLevel();
        level.allCheckpoints.clear();
        for (float share : shares) {
            // Rows go under the trash node, the same parent that holds the floating texts, which a
            // reset for a new game removes.
            GameObject& row =
                world.ActiveScene().CreateObject("CheckPoint", GameManager::instance->trash.Get());
            row.GetNode().SetPosition({share * RoadWidth(), 0, 0});
            level.allCheckpoints.push_back(&row.AddComponent<CheckPoint>());
        }
        // Called after the list is complete, since the markers are built from the level's
        // checkpoints.
        Hud().CheckPointProgressionInitialisation();
    }
    void CrowdAt(float share) {
        GameManager::instance->currentPlayer->GetNode().SetPosition({share * RoadWidth(), 0, 0});
    }
    const std::vector<CheckPointData>& Markers() { return *Hud().CheckPointDatas(); }
    // The marker is fetched anew on each call, so a test gets the current one after a rebuild;
    // at() throws for an index without a marker.
    GameObject& Star(std::size_t i) { return Markers().at(i).childImage->GetGameObject(); }
    Vec2 MarkerPosition(std::size_t i) {
        return Markers().at(i).parentImage->GetComponent<RectTransform>()->AnchoredPosition();
    }
    float BarFill() { return Hud().progressionBar->FillAmount(); }
};

// The bar spans x = -400 to 400, so a share s lands at 800 × s - 400: 0.5 gives 0. The last
// checkpoint is the finish, which still has an entry in the list, but a switched-off one.
TEST_F(GameMenuTest, MarkersSpreadOverTheBarAndTheFinishHasNone) {
    CheckpointsAt({0, 0.5f, 1});
    ASSERT_EQ(Markers().size(), 3u);
    EXPECT_EQ(MarkerPosition(0), Vec2(-400, 0));
    EXPECT_EQ(MarkerPosition(1), Vec2(0, 0));
    EXPECT_EQ(MarkerPosition(2), Vec2(400, 0));
    EXPECT_TRUE(Markers()[1].parentImage->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Markers()[2].parentImage->GetGameObject().ActiveSelf());
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(Star(i).ActiveSelf()) << "star " << i;
    EXPECT_EQ(Markers()[0].parentImage->GetNode().Parent(),
              Hud().progressionBar->GetNode().Parent()->Parent());
}

TEST_F(GameMenuTest, MarkersOutsideTheRoadSitAtTheEndsOfTheBar) {
    // Only the drawn position is limited to the road: -0.2 is drawn as 0, at -400, and 1.3 as 1,
    // at 400.
    CheckpointsAt({-0.2f, 0.25f, 1.3f, 2});
    EXPECT_EQ(MarkerPosition(0), Vec2(-400, 0));
    EXPECT_EQ(MarkerPosition(1), Vec2(-200, 0));
    EXPECT_EQ(MarkerPosition(2), Vec2(400, 0));
    EXPECT_FLOAT_EQ(Markers()[2].imagePosition, 1.3f) << "the position itself is not clamped";
}

TEST_F(GameMenuTest, ALevelWithOneCheckpointShowsNoMarker) {
    // The only checkpoint is also the last one, and so it is treated as the finish.
    CheckpointsAt({1});
    ASSERT_EQ(Markers().size(), 1u);
    EXPECT_FALSE(Markers()[0].parentImage->GetGameObject().ActiveSelf());
}

TEST_F(GameMenuTest, ANewLevelReplacesTheMarkersWithStarsOff) {
    CheckpointsAt({0.2f, 1});
    Hud().ShowMenu();
    CrowdAt(0.5f);
    Frames(1);
    ASSERT_TRUE(Star(0).ActiveSelf());
    // The reference turns false once its object is destroyed, which is how the check further down
    // can see it.
    const Ref<Image> old = Markers()[0].parentImage;

    // The crowd moves back before the rebuild. Left at 0.5 it would already be past the new
    // checkpoint at 0.4, and the star would light up in the next frame.
    CrowdAt(0.1f);
    CheckpointsAt({0.4f, 1});
    Frames(1);
    EXPECT_FALSE(old) << "the previous level's marker is destroyed";
    EXPECT_FALSE(Star(0).ActiveSelf());
}

TEST_F(GameMenuTest, TheBarFillsWithTheCrowdOnlyWhileTheHudIsShown) {
    CheckpointsAt({0.5f, 1});
    Hud().ShowMenu();
    struct Case {
        float crowd;
        float fill;
    };
    for (const Case& c : {Case{0.25f, 0.25f}, Case{-0.1f, 0}, Case{0.8f, 0.8f}, Case{1.5f, 1}}) {
        CrowdAt(c.crowd);
        Frames(1);
        EXPECT_FLOAT_EQ(BarFill(), c.fill) << "crowd at " << c.crowd;
    }
    Hud().HideMenu();
    CrowdAt(0.3f);
    Frames(1);
    // The fill still has the value of the last case, where 1.5 was limited to 1; the crowd's move
    // to 0.3 is ignored while the HUD is hidden.
    EXPECT_FLOAT_EQ(BarFill(), 1);
}

TEST_F(GameMenuTest, EachStarPopsOnceWhenTheCrowdFirstReachesItsCheckpoint) {
    CheckpointsAt({0.3f, 0.6f, 1});
    Hud().ShowMenu();
    Node& star = Star(0).GetNode();
    const Vec3 size = star.LocalScale();
    CrowdAt(0.29f);
    Frames(1);
    EXPECT_FALSE(Star(0).ActiveSelf());

    // Reaching the checkpoint exactly is enough. Both positions come from the same product of
    // share and road width, so they are equal to the bit.
    CrowdAt(0.3f);
    Frames(1);
    EXPECT_TRUE(Star(0).ActiveSelf());
    EXPECT_FALSE(Star(1).ActiveSelf());
    Seconds(Tuning().starsTween.duration);
    EXPECT_NEAR(star.LocalScale().x, size.x * Tuning().starScaleValue, 0.05f) << "it swells";
    // One loop has already been waited for, which leaves loopCount - 1 of them, plus a small
    // margin. With two loops that is one swell and one return.
    Seconds(Tuning().starsTween.duration * (Tuning().starsTween.loopCount - 1) + 0.1f);
    EXPECT_NEAR(star.LocalScale().x, size.x, 1e-4f) << "and settles back";

    CrowdAt(0.1f);
    Frames(1);
    CrowdAt(0.35f);
    Frames(1);
    EXPECT_TRUE(Star(0).ActiveSelf());
    // The result is the number of tweens found on the star. Zero means that the second crossing
    // started none, while the star itself stays on.
    EXPECT_EQ(Tweens::KillTarget(star), 0) << "crossing again pops nothing";

    CrowdAt(1);
    Frames(1);
    EXPECT_TRUE(Star(2).ActiveSelf()) << "the finish's star is switched on, unseen";
}

TEST_F(GameMenuTest, ThePerfectBannerScalesInHoldsAndLeaves) {
    const TweenSettings& banner = Tuning().perfectTextTween;
    GameObject& perfect = Hud().perfectText->GetGameObject();
    Hud().ShowMenu();
    Hud().ShowPerfectText();
    EXPECT_TRUE(perfect.ActiveSelf());
    EXPECT_EQ(perfect.GetNode().LocalScale(), Vec3(0));
    Seconds(banner.duration + 0.05f);
    EXPECT_EQ(perfect.GetNode().LocalScale(), Vec3(1));
    // The whole show is scaling in, holding and scaling out. The waits below add up to 0.1 s
    // before its end and then 0.1 s after it, so the banner must vanish between the two.
    const float shown = 2 * banner.duration + banner.delay;
    Seconds(shown - banner.duration - 0.15f);
    EXPECT_TRUE(perfect.ActiveSelf());
    Seconds(0.2f);
    EXPECT_FALSE(perfect.ActiveSelf());
}

TEST_F(GameMenuTest, BannersSlowDownWithTheGame) {
    const TweenSettings& banner = Tuning().perfectTextTween;
    Hud().ShowMenu();
    Time::SetTimeScale(0.5f);
    Hud().ShowPerfectText();
    // At half speed this wait covers only half as much of the banner's own time, although at
    // normal speed it would have outlasted the banner.
    Seconds(2 * banner.duration + banner.delay + 0.1f);
    EXPECT_TRUE(Hud().perfectText->GetGameObject().ActiveSelf());
}

TEST_F(GameMenuTest, TheFeverBannerScalesInAndHidingItBeforeTheEndStillHidesIt) {
    const float duration = Tuning().feverTextTween.delay + Tuning().feverTextTween.duration;
    GameObject& fever = Hud().feverText->GetGameObject();
    Hud().ShowMenu();
    Hud().ShowFeverText();
    Seconds(duration + 0.1f);
    EXPECT_TRUE(fever.ActiveSelf());
    EXPECT_EQ(fever.GetNode().LocalScale(), Vec3(1));

    Hud().HideFeverText();
    Seconds(duration + 0.1f);
    EXPECT_FALSE(fever.ActiveSelf());

    // Hiding now interrupts the scaling in after a third of its time. The longer wait afterwards
    // would also reveal a banner that came back when its first tween ended.
    Hud().ShowFeverText();
    Seconds(duration / 3);
    Hud().HideFeverText();
    Seconds(2 * duration);
    EXPECT_FALSE(fever.ActiveSelf());
}

TEST_F(GameMenuTest, AFloatingTextRisesThreeUnitsFacingAwayFromTheCameraAndGoes) {
    const TweenSettings& rise = Tuning().flyingTextTween;
    MenuManager::instance->CreateFlyingText({5, 3, 0}, "Close!");
    Node& trash = *GameManager::instance->trash;
    // The text just created is taken to be the last child of the trash node.
    GameObject& text = trash.Child(trash.ChildCount() - 1)->GetGameObject();
    text.AddComponent<DestroyProbe>();
    EXPECT_EQ(text.GetComponent<WorldText>()->text, "Close!");
    EXPECT_EQ(text.GetNode().Position(), Vec3(5, 3, 0));

    Seconds(rise.delay + rise.duration / 2);
    const Vec3 at = text.GetNode().Position();
    EXPECT_GT(at.y, 3.5f);
    EXPECT_LT(at.y, 6);
    EXPECT_EQ(at.x, 5);
    EXPECT_EQ(at.z, 0);
    const Vec3 camera = GameManager::instance->cameraController->cam->GetNode().Position();
    // Both vectors have unit length, so a dot product of 1 means the same direction: the text's
    // forward axis points from the camera through the text.
    EXPECT_NEAR(glm::dot(text.GetNode().Forward(), glm::normalize(at - camera)), 1, 1e-4f);

    Seconds(rise.duration / 2 + 0.1f);
    ASSERT_TRUE(DestroyProbe::lastSeenAt) << "the text is gone once it has risen";
    // The rise starts at y = 3 and is complete at 3 + 3 = 6. The probe recorded the height, since
    // the object itself can no longer be asked.
    EXPECT_NEAR(DestroyProbe::lastSeenAt->y, 6, 1e-4f);
}

TEST_F(GameMenuTest, FloatingTextsGoWithTheLevel) {
    MenuManager::instance->CreateFlyingText({5, 3, 0}, "Close!");
    Node& trash = *GameManager::instance->trash;
    Ref<Node> text = trash.Child(trash.ChildCount() - 1);
    GameManager::instance->ResetForNewGame();
    Frames(1);
    EXPECT_FALSE(text);
}

}  // namespace
}  // namespace scurry
