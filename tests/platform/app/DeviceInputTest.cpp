/*
 * Sends raw mouse, finger, key and gamepad events through the device layer and checks what the
 * game side sees. Events go from the devices into a feed bound to a world, and the world's input
 * system shows them once it is updated. The first tests cover pixel conversion, pointer ownership
 * and the stick's dead zone by updating that system directly. The navigation tests run whole world
 * frames instead, so that selection and clicks on real buttons can be observed.
 */
#include "platform/app/DeviceInput.h"

#include "platform/app/InputFeed.h"
#include "platform/core/World.h"
#include "platform/input/InputService.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace scurry {
namespace {

// A 540 × 960 window whose drawable has twice as many pixels each way, as on a HiDPI screen.
class DeviceInputTest : public ::testing::Test {
  protected:
    // The two sizes give a scale of 2 from window points to pixels, which the expected mouse
    // positions below rely on.
    DeviceInputTest() { devices.Resize({540, 960}, {1080, 1920}); }

    // Time moves on by 1 per call, so each call is a new input frame and the this-frame flags
    // cover just the events sent since the previous call.
    const Pointer& Update() {
        input.Update(++time);
        return input.GetPointer();
    }

    // Members are built in this order and destroyed in reverse: the feed needs the world, and the
    // devices need the feed.
    World world;
    InputSystem& input = world.Service<InputService>().System();
    InputFeed feed{world};
    DeviceInput devices{feed};
    double time = 0;
};

TEST_F(DeviceInputTest, TheDrawableIsTheScreen) {
    Update();
    EXPECT_EQ(input.ScreenWidth(), 1080);
    EXPECT_EQ(input.ScreenHeight(), 1920);
}

TEST_F(DeviceInputTest, MousePointsBecomePixelsFromTheBottomLeft) {
    // The point (10, 0) doubles to x = 20, and y is flipped from the top: (960 - 0) × 2 = 1920.
    devices.MouseButton(true, {10, 0});
    const Pointer& pressed = Update();
    EXPECT_TRUE(pressed.pressed);
    EXPECT_EQ(pressed.position, Vec2(20, 1920)) << "the top edge of the window";

    devices.MouseMoved({540, 960});
    EXPECT_EQ(Update().position, Vec2(1080, 0));

    devices.MouseButton(false, {540, 960});
    EXPECT_TRUE(Update().releasedThisFrame);
}

TEST_F(DeviceInputTest, FingerSharesBecomePixelsFromTheBottomLeft) {
    // Fingers arrive as shares of the window with y down: 0.25 × 1080 = 270 and (1 - 0.75) × 1920
    // = 480.
    devices.FingerDown(7, {0.25f, 0.75f});
    const Pointer& pointer = Update();
    EXPECT_TRUE(pointer.pressed);
    EXPECT_EQ(pointer.position, Vec2(270, 480));
    devices.FingerMoved(7, {0.5f, 0.0f});
    EXPECT_EQ(Update().position, Vec2(540, 1920));
    devices.FingerUp(7);
    EXPECT_FALSE(Update().pressed);
}

TEST_F(DeviceInputTest, OnlyTheFirstFingerDownCounts) {
    devices.FingerDown(1, {0.5f, 0.5f});
    devices.FingerDown(2, {0.9f, 0.9f});
    devices.FingerMoved(2, {0.1f, 0.1f});
    // The position is still the first finger's, half of 1080 and half of 1920, despite the second
    // finger's down and move.
    EXPECT_EQ(Update().position, Vec2(540, 960));
    devices.FingerUp(2);
    EXPECT_TRUE(Update().pressed) << "the second finger lifting releases nothing";
    devices.FingerUp(1);
    EXPECT_FALSE(Update().pressed);

    devices.FingerDown(2, {0.0f, 1.0f});
    EXPECT_EQ(Update().position, Vec2(0, 0)) << "once the first lifts, the next down counts";
}

TEST_F(DeviceInputTest, AFingerHoldingThePointerKeepsTheMouseOut) {
    devices.FingerDown(1, {0.5f, 0.5f});
    devices.MouseMoved({0, 0});
    // Even a mouse release is ignored here, since otherwise it would end a press that the finger
    // still holds.
    devices.MouseButton(false, {0, 0});
    const Pointer& pointer = Update();
    EXPECT_TRUE(pointer.pressed);
    EXPECT_EQ(pointer.position, Vec2(540, 960));
}

TEST_F(DeviceInputTest, LosingTheFocusReleasesAHeldPress) {
    devices.MouseButton(true, {100, 100});
    Update();
    devices.FocusLost();
    EXPECT_TRUE(Update().releasedThisFrame);
    // No button release was sent in between, so this shows that losing the focus also forgets the
    // held button.
    devices.MouseButton(true, {100, 100});
    EXPECT_TRUE(Update().pressedThisFrame) << "the next click presses again";
}

struct StickCase {
    Vec2 raw;  // as controllers report it, y down
    Vec2 expected;
};

void PrintTo(const StickCase& stick, std::ostream* os) {
    *os << "raw (" << stick.raw.x << ", " << stick.raw.y << ")";
}

class DeadZoneTest : public ::testing::TestWithParam<StickCase> {};

// Both axes are sent before the one update, so the stick is judged as a complete vector.
TEST_P(DeadZoneTest, TheStickIsRescaledPastTheDeadZoneWithYUp) {
    World world;
    InputSystem& input = world.Service<InputService>().System();
    InputFeed feed(world);
    DeviceInput devices(feed);
    devices.GamepadConnected(true);
    devices.LeftStickX(GetParam().raw.x);
    devices.LeftStickY(GetParam().raw.y);
    input.Update(0);
    EXPECT_NEAR(input.GetGamepad().leftStick.x, GetParam().expected.x, 1e-5f);
    EXPECT_NEAR(input.GetGamepad().leftStick.y, GetParam().expected.y, 1e-5f);
}

// The dead zone is 0.2 and the rest is stretched to fill 0 to 1: (0.6 - 0.2) / (1 - 0.2) = 0.5. A
// push of exactly 0.2 still gives zero. The full diagonal has a raw length of about 1.414 and
// comes out with length 1, or 0.70711 on each axis.
INSTANTIATE_TEST_SUITE_P(Cases, DeadZoneTest,
                         ::testing::Values(StickCase{{0.0f, 0.0f}, {0.0f, 0.0f}},
                                           StickCase{{0.15f, -0.1f}, {0.0f, 0.0f}},
                                           StickCase{{0.2f, 0.0f}, {0.0f, 0.0f}},
                                           StickCase{{0.6f, 0.0f}, {0.5f, 0.0f}},
                                           StickCase{{0.0f, -1.0f}, {0.0f, 1.0f}},
                                           StickCase{{0.0f, 1.0f}, {0.0f, -1.0f}},
                                           StickCase{{1.0f, -1.0f}, {0.70711f, 0.70711f}}));

TEST(DeviceInputGamepadTest, SouthAndConnectionReachTheGamepad) {
    World world;
    InputSystem& input = world.Service<InputService>().System();
    InputFeed feed(world);
    DeviceInput devices(feed);
    devices.GamepadConnected(true);
    devices.GamepadSouth(true);
    input.Update(0);
    EXPECT_TRUE(input.GetGamepad().connected);
    EXPECT_TRUE(input.GetGamepad().buttonSouth);
    // South is still held at this point, so the disconnection itself has to clear it, or the
    // button would stay stuck down.
    devices.GamepadConnected(false);
    input.Update(1);
    EXPECT_FALSE(input.GetGamepad().connected);
    EXPECT_FALSE(input.GetGamepad().buttonSouth);
}

}  // namespace
}  // namespace scurry

namespace scurry {
namespace {

// Two buttons side by side on a canvas, the left one selected.
class NavigationTest : public ::testing::Test {
  protected:
    World world;
    InputFeed feed{world};
    DeviceInput devices{feed};
    Button* left = nullptr;
    Button* right = nullptr;
    int rightClicks = 0;

    // The screen size is set before the first frame runs, and the selection is made after it, so
    // each test starts from objects that have been through a whole frame.
    NavigationTest() {
        feed.SetScreenSize(1080, 1920);
        Scene& scene = world.ActiveScene();
        GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<RectTransform>();
        left = &MakeButton(canvas, -300);
        right = &MakeButton(canvas, 300);
        right->onClick.AddListener([this] { ++rightClicks; });
        world.Frame(1.0 / 60);
        left->Select();
    }

    // The callers place the buttons 600 apart and each is 200 wide, which leaves a gap of 400 with
    // the two level, so a move to the right has one clear target.
    Button& MakeButton(GameObject& canvas, float x) {
        GameObject& object = world.ActiveScene().CreateObject("Button", &canvas.GetNode());
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.SetAnchoredPosition({x, 0});
        rect.SetSizeDelta({200, 100});
        object.AddComponent<Image>();
        return object.AddComponent<Button>();
    }

    // As the window runs them: the devices hear that each frame is over.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Frame(1.0 / 60);
            // This comes after the world's frame, so a key that went down and up between two
            // frames is still seen by the frame that follows.
            devices.FrameDone();
        }
    }
};

TEST_F(NavigationTest, TheArrowKeysMoveTheSelectionAndEnterPressesIt) {
    devices.Key(NavigationKey::Right, true);
    Frames(1);
    devices.Key(NavigationKey::Right, false);
    EXPECT_TRUE(right->IsSelected());
    devices.Key(NavigationKey::Submit, true);
    Frames(1);
    devices.Key(NavigationKey::Submit, false);
    Frames(1);
    EXPECT_EQ(rightClicks, 1);
}

TEST_F(NavigationTest, TapsShorterThanAFrameMoveTheSelectionAndPressOnce) {
    devices.Key(NavigationKey::Right, true);
    devices.Key(NavigationKey::Right, false);
    Frames(1);
    EXPECT_TRUE(right->IsSelected());
    devices.Key(NavigationKey::Submit, true);
    devices.Key(NavigationKey::Submit, false);
    // Three frames run so that a remembered tap which was not cleared after its frame would show
    // up as extra clicks.
    Frames(3);
    EXPECT_EQ(rightClicks, 1);
    // The pad was not announced as connected in this test, yet its south button presses the
    // selected button.
    devices.GamepadSouth(true);
    devices.GamepadSouth(false);
    Frames(3);
    EXPECT_EQ(rightClicks, 2);
}

TEST_F(NavigationTest, TheStickMovesTheSelectionAndTheSouthButtonPressesIt) {
    devices.GamepadConnected(true);
    // 0.9 lies well outside the dead zone of 0.2. The stick is centred again after one frame,
    // before it could ask for another move.
    devices.LeftStickX(0.9f);
    Frames(1);
    devices.LeftStickX(0);
    EXPECT_TRUE(right->IsSelected());
    devices.GamepadSouth(true);
    Frames(1);
    // The click is counted after a single frame, while the button is still down.
    EXPECT_EQ(rightClicks, 1);
}

TEST_F(NavigationTest, AStickInsideItsDeadZoneMovesNothing) {
    devices.GamepadConnected(true);
    devices.LeftStickX(0.15f);
    // Several frames run so that a slow drift of the selection would be noticed too.
    Frames(5);
    EXPECT_TRUE(left->IsSelected());
}

}  // namespace
}  // namespace scurry
