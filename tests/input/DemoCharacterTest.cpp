// The Demo scene: one figure that walks where the finger drags, with a hand at the press point
// and one under the finger.
#include "support/GameFixture.h"

#include "input/DemoCharacter.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace scurry::test {
namespace {

// Plays the Demo scene from the loaded pack with simulated touches, and reads the outcome from the
// figure's position, its animator and the two hand images.
class DemoCharacterTest : public GameFixture {
  protected:
    void SetUp() override {
        // A failed ASSERT here makes gtest skip the test body, so the tests can use `demo` without
        // checking it.
        ASSERT_TRUE(game.Load(world, SCURRY_DATA_DIR));
        world.LoadScene("Demo");
        Frames(1);
        demo = Find("Figure").GetComponent<DemoCharacter>();
        ASSERT_NE(demo, nullptr);
    }

    Node& Body() const { return demo->GetNode(); }
    bool Running() const { return demo->animator->GetBool("Running"); }
    // This and HandsHidden are not opposites: with just one hand enabled both return false, so a
    // test that expects either state also catches the hands disagreeing.
    bool HandsShown() const {
        return demo->refInputHand->IsEnabled() && demo->currentInputHand->IsEnabled();
    }
    bool HandsHidden() const {
        return !demo->refInputHand->IsEnabled() && !demo->currentInputHand->IsEnabled();
    }

    /// Presses at `from`, drags to `to` over a few frames and holds there.
    void Drag(Vec2 from, Vec2 to) {
        Press(from);
        Frames(1);
        for (int i = 1; i <= 4; ++i) {
            // Moves in quarters of the way, with a frame after each: from x 270 to 420 the finger
            // passes 307.5, 345 and 382.5. The last step lands exactly on `to`, and the finger is
            // not lifted.
            Move(from + (to - from) * (i / 4.0f));
            Frames(1);
        }
    }

    static int Taps(const LogCapture& log) {
        int count = 0;
        for (const LogLine& line : log.Lines())
            count += line.text == "Tap";
        return count;
    }

    // Points into the loaded scene and is not owned; it is set once SetUp has run.
    DemoCharacter* demo = nullptr;
};

TEST_F(DemoCharacterTest, TheFigureWalksInTheDragDirectionAndOnWhileTheFingerHoldsStill) {
    const Vec3 start = Body().Position();
    Drag({270, 300}, {420, 300});  // to the right of the screen
    Seconds(1);
    EXPECT_TRUE(Running());
    // A dot product above 0.99 means the heading is within about 8 degrees of +X.
    EXPECT_GT(glm::dot(Body().Forward(), WorldRight()), 0.99f) << "faces +X";
    const Vec3 afterDrag = Body().Position();
    EXPECT_GT(afterDrag.x - start.x, 2) << "walked right";
    EXPECT_NEAR(afterDrag.z, start.z, 0.5f);

    Seconds(1);  // the finger has not moved since
    // One second of walking must cover speedMove units, which shows that the speed comes from the
    // held drag and not from the finger's motion in each frame.
    EXPECT_NEAR(Body().Position().x - afterDrag.x, demo->speedMove, 0.1f);
    EXPECT_TRUE(Running());
    EXPECT_TRUE(HandsShown());
    // The parents of the hand images are compared directly with the touch coordinates: one stays
    // at the press point and the other follows the finger.
    const Vec3 pressHand = demo->refInputHand->GetNode().Parent()->Position();
    const Vec3 fingerHand = demo->currentInputHand->GetNode().Parent()->Position();
    EXPECT_NEAR(glm::length(pressHand - Vec3(270, 300, 0)), 0, 1e-3f);
    EXPECT_NEAR(glm::length(fingerHand - Vec3(420, 300, 0)), 0, 1e-3f);
}

TEST_F(DemoCharacterTest, ADragUpTheScreenWalksAwayAlongZ) {
    const Vec3 start = Body().Position();
    Drag({270, 300}, {270, 500});
    Seconds(1);
    // Up on the screen is forward in the world, so a drag of 200 along the screen's y axis shows
    // up as movement along z.
    EXPECT_GT(glm::dot(Body().Forward(), WorldForward()), 0.99f);
    EXPECT_GT(Body().Position().z - start.z, 2);
}

TEST_F(DemoCharacterTest, ReleasingStopsTheFigureAndHidesTheHands) {
    Drag({270, 300}, {420, 300});
    Seconds(0.5f);
    Release();
    Frames(1);
    const Vec3 stopped = Body().Position();
    EXPECT_FALSE(Running());
    EXPECT_TRUE(HandsHidden());
    Seconds(1);
    // Exact equality is intended: after the release the figure must not drift at all. The second
    // that has passed also gives the animator time to reach Idle.
    EXPECT_EQ(Body().Position(), stopped);
    EXPECT_EQ(demo->animator->CurrentStateName(), "Idle");
}

TEST_F(DemoCharacterTest, APlainPressAfterADragElsewhereDoesNotWalk) {
    Drag({270, 300}, {420, 300});
    Release();
    Frames(1);
    const Vec3 stopped = Body().Position();
    // The finger lands somewhere new and stays put.
    Press({100, 700});
    // If the old press point were kept, the landing would read as a drag of (-170, 400) from (270,
    // 300), and half a second is long enough for that to move the figure.
    Seconds(0.5f);
    EXPECT_EQ(Body().Position(), stopped);
    EXPECT_FALSE(Running());
    EXPECT_TRUE(HandsHidden());
}

TEST_F(DemoCharacterTest, AQuickTapOnThePlayfieldLogsTapOnce) {
    LogCapture log;
    Press(Playfield());
    // Three frames is a short enough hold to count as a tap.
    Frames(3);
    Release();
    Frames(1);
    EXPECT_EQ(Taps(log), 1);
    for (const LogLine& line : log.Lines()) {
        if (line.text == "Tap") {
            EXPECT_EQ(line.level, LogLevel::Debug) << "a debug line";
        }
    }
}

TEST_F(DemoCharacterTest, AQuickTapOnAWidgetLogsNothing) {
    GameObject& button = world.ActiveScene().CreateObject("Button", &Find("Canvas").GetNode());
    RectTransform& rect = button.AddComponent<RectTransform>();
    // With both anchors and the pivot at (0, 0), the rectangle starts in the canvas's bottom-left
    // corner and extends 300 units right and up, so the press at (60, 60) lands well inside it.
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({300, 300});
    button.AddComponent<Image>();
    // Gives the new widget a frame in the scene before the finger comes down on it.
    Frames(1);
    LogCapture log;
    Press({60, 60});
    Frames(3);
    Release();
    Frames(1);
    EXPECT_EQ(Taps(log), 0);
}

}  // namespace
}  // namespace scurry::test
