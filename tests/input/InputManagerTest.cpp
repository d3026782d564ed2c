/*
 * Drives InputManager with synthetic touches and checks the drag state it publishes and the events
 * it raises. Touches go into the InputFeed, and they count once Frames has begun a feed frame and
 * run the world for a sixtieth of a second, so each check follows at least one frame. The two
 * events are static and outlive a test, which is why the fixture subscribes counters on
 * construction and removes them on destruction. Tracker must be called before the touches that a
 * test wants observed.
 */
#include "input/InputManager.h"

#include "platform/app/InputFeed.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/InputService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace scurry {
namespace {

class InputManagerTest : public ::testing::Test {
  protected:
    World world;
    // Declared after `world` because it is built from it; members are constructed in order of
    // declaration.
    InputFeed feed{world};
    int frame = 0;
    int taps = 0;
    int releases = 0;
    // The callbacks capture this fixture, while the events they hang on are static.
    OnTapEvent::Token tapToken = InputManager::tapEvent.Subscribe([this] { ++taps; });
    OnReleaseMainInputEvent::Token releaseToken =
        InputManager::releaseMainInputEvent.Subscribe([this] { ++releases; });
    InputManager* tracker = nullptr;

    InputManagerTest() { feed.SetScreenSize(1080, 1920); }
    ~InputManagerTest() override {
        // Without this, the next test's taps and releases would call into a destroyed fixture.
        InputManager::tapEvent.Unsubscribe(tapToken);
        InputManager::releaseMainInputEvent.Unsubscribe(releaseToken);
    }

    InputManager& Tracker(bool addScreenSize = false) {
        GameObject& object = world.ActiveScene().CreateObject("input");
        // The object is inactive while the component is added, so addScreenSize already has its
        // value when the tracker first becomes active.
        object.SetActive(false);
        tracker = &object.AddComponent<InputManager>();
        tracker->addScreenSize = addScreenSize;
        object.SetActive(true);
        Frames(1);
        return *tracker;
    }

    // A button-sized raycast target in the bottom-left corner of the screen.
    void Widget() {
        Scene& scene = world.ActiveScene();
        GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<RectTransform>();
        GameObject& button = scene.CreateObject("Button", &canvas.GetNode());
        // The rectangle covers 200 by 200 units from the corner, so a touch at (100, 100) hits its
        // middle.
        RectTransform& rect = button.AddComponent<RectTransform>();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta({200, 200});
        button.AddComponent<Image>();
        Frames(1);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // The frame number keeps counting across calls, so the feed never sees the same number
            // twice in a test. Touches applied since the last frame are handed on before the world
            // runs.
            feed.BeginFrame(frame++);
            world.Frame(1.0 / 60);
        }
    }
};

TEST_F(InputManagerTest, PressAndReleaseWithoutMovingKeepTheDragAtZero) {
    InputManager& input = Tracker();
    // The first touch also moves the pointer there; the second press is where it already is.
    feed.Apply(PointerAction::Down, {300, 400});
    Frames(1);
    feed.Apply(PointerAction::Up);
    Frames(1);
    // The warm-up touch has raised a release of its own; clearing the count leaves just the one
    // under test.
    releases = 0;
    feed.Apply(PointerAction::Down, {300, 400});
    Frames(1);
    EXPECT_TRUE(input.mainInputDown);
    EXPECT_EQ(input.refInput, Vec2(300, 400));
    EXPECT_EQ(input.currentInput, Vec2(300, 400));
    EXPECT_EQ(input.directionFromInput, Vec2(0, 0));
    Frames(20);
    feed.Apply(PointerAction::Up);
    Frames(1);
    EXPECT_FALSE(input.mainInputDown);
    // The current point goes back to zero on release and does not stay at the last touch.
    EXPECT_EQ(input.currentInput, Vec2(0, 0));
    EXPECT_EQ(releases, 1);
}

TEST_F(InputManagerTest, DraggingGivesTheVectorFromThePressPoint) {
    InputManager& input = Tracker();
    feed.Apply(PointerAction::Down, {300, 400});
    Frames(1);
    feed.Apply(PointerAction::Move, {400, 400});
    Frames(1);
    EXPECT_EQ(input.directionFromInput, Vec2(100, 0));
    EXPECT_FLOAT_EQ(input.directionMagnitude, 100);
    // directionFrame holds the motion of the last frame, while directionFromInput is measured from
    // the press point. They agree here because the whole drag took one frame.
    EXPECT_EQ(input.directionFrame, Vec2(100, 0));
    Frames(1);
    EXPECT_EQ(input.directionFrame, Vec2(0, 0)) << "the motion stopped";
}

TEST_F(InputManagerTest, APressAtANewSpotStartsWithoutTheLastDrag) {
    InputManager& input = Tracker();
    feed.Apply(PointerAction::Down, {300, 400});
    // Press and move arrive in the same frame here, and both must be taken in.
    feed.Apply(PointerAction::Move, {400, 400});
    Frames(1);
    feed.Apply(PointerAction::Up);
    Frames(1);
    // The finger lands elsewhere: the pointer moves there (a drag from the old press point)
    // just before the press.
    feed.Apply(PointerAction::Down, {100, 900});
    Frames(1);
    EXPECT_EQ(input.refInput, Vec2(100, 900));
    // A leftover drag would show as (-200, 500), the way from the old press point (300, 400) to
    // the new one.
    EXPECT_EQ(input.directionFromInput, Vec2(0, 0));
    EXPECT_EQ(input.directionMagnitude, 0);
}

TEST_F(InputManagerTest, ScreenFractionsWhenAskedFor) {
    InputManager& input = Tracker(true);
    feed.Apply(PointerAction::Down, {540, 960});
    Frames(1);
    // The fixture's screen is 1080 by 1920, so 540 / 1080 and 960 / 1920 both give 0.5.
    EXPECT_EQ(input.refInput, Vec2(0.5f, 0.5f));
}

TEST_F(InputManagerTest, ScreenFractionsFollowTheScreenSizeTheGameSees) {
    InputManager& input = Tracker(true);
    // The world's size now differs from the one given to the feed. Dividing by the feed's 1080 by
    // 1920 would give about (0.46, 0.13) in place of (0.5, 0.5).
    world.screenWidth = 1000;
    world.screenHeight = 500;
    feed.Apply(PointerAction::Down, {500, 250});
    Frames(1);
    EXPECT_EQ(input.refInput, Vec2(0.5f, 0.5f));
}

TEST_F(InputManagerTest, AQuickTapOnThePlayfieldRaisesTheTapOnce) {
    Tracker();
    feed.Apply(PointerAction::Down, {500, 900});
    // Three frames are 0.05 s, which is short enough for a tap; the 30 frames of the long press
    // below are 0.5 s and are not.
    Frames(3);
    feed.Apply(PointerAction::Up);
    Frames(1);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(releases, 1);
}

TEST_F(InputManagerTest, ALongPressRaisesTheReleaseButNoTap) {
    Tracker();
    feed.Apply(PointerAction::Down, {500, 900});
    Frames(30);
    feed.Apply(PointerAction::Up);
    Frames(1);
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(releases, 1);
}

TEST_F(InputManagerTest, ATapOnAWidgetRaisesNoTap) {
    Tracker();
    Widget();
    feed.Apply(PointerAction::Down, {100, 100});
    Frames(2);
    feed.Apply(PointerAction::Up);
    Frames(1);
    EXPECT_EQ(taps, 0);
    // The widget suppresses the tap but not the release, so listeners that stop a drag still hear
    // of it.
    EXPECT_EQ(releases, 1);
}

TEST_F(InputManagerTest, ADisabledTrackerKeepsItsLastValues) {
    InputManager& input = Tracker();
    feed.Apply(PointerAction::Down, {300, 400});
    Frames(1);
    // Disabled before the move and the release are applied, so neither may reach the fields: the
    // press still reads as held, at its old point.
    input.SetEnabled(false);
    feed.Apply(PointerAction::Move, {500, 500});
    feed.Apply(PointerAction::Up);
    Frames(1);
    EXPECT_TRUE(input.mainInputDown);
    EXPECT_EQ(input.currentInput, Vec2(300, 400));
}

TEST_F(InputManagerTest, TheActionMapHasTheGameActionsAndSchemes) {
    InputSystem& system = world.Service<InputService>().System();
    InputControls controls(system);
    EXPECT_EQ(controls.Player().Get().Name(), "Player");
    EXPECT_EQ(controls.GamepadScheme().name, "Gamepad");
    EXPECT_EQ(controls.MouseKeyboardScheme().name, "Mouse&Keyboard");
    EXPECT_EQ(controls.Actions().size(), 4u);
    EXPECT_TRUE(controls.Contains(controls.Player().Delta()));
}

}  // namespace
}  // namespace scurry
