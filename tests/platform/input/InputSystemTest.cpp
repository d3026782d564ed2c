/*
 * Checks that device changes queued on an InputSystem take effect together at its next Update, and
 * what state the devices then report. The first tests read the pointer, gamepad and screen
 * directly. The later ones attach assets and change the system or the set of assets from within a
 * callback, or destroy the system first, to show how the lifetimes of the two may overlap.
 */
#include "platform/input/InputSystem.h"

#include "InputTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace scurry {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Phase = InputActionPhase;

TEST(InputSystemTest, ChangesWaitForTheNextUpdate) {
    InputSystem input;
    input.SetPointerPosition({10, 20});
    input.SetPointerPressed(true);
    input.SetScreenSize(1080, 1920);
    // The setters only queue, so readers see one unchanging state between updates. The screen size
    // is 0 until the first update, so code that divides by it has to wait for that.
    EXPECT_FALSE(input.GetPointer().pressed);
    EXPECT_EQ(input.ScreenWidth(), 0);

    input.Update(0.0);
    EXPECT_TRUE(input.GetPointer().pressed);
    EXPECT_EQ(input.GetPointer().position, Vec2(10, 20));
    EXPECT_EQ(input.ScreenWidth(), 1080);
    EXPECT_EQ(input.ScreenHeight(), 1920);
}

TEST(InputSystemTest, PressedAndReleasedThisFrameLastOneUpdate) {
    InputSystem input;
    input.SetPointerPressed(true);
    input.Update(0.0);
    EXPECT_TRUE(input.GetPointer().pressedThisFrame);
    EXPECT_FALSE(input.GetPointer().releasedThisFrame);

    input.Update(0.1);
    EXPECT_TRUE(input.GetPointer().pressed);
    EXPECT_FALSE(input.GetPointer().pressedThisFrame);

    // Released and pressed again before one update. Both edges are kept although the button ends
    // where the last call left it, so a frame can report a press and a release while the button
    // reads as up.
    input.SetPointerPressed(false);
    input.SetPointerPressed(true);
    input.SetPointerPressed(false);
    input.Update(0.2);
    EXPECT_FALSE(input.GetPointer().pressed);
    EXPECT_TRUE(input.GetPointer().pressedThisFrame);
    EXPECT_TRUE(input.GetPointer().releasedThisFrame);
}

TEST(InputSystemTest, DeltaIsTheMotionOfOneUpdate) {
    InputSystem input;
    input.SetPointerPosition({100, 100});
    input.Update(0.0);
    EXPECT_EQ(input.GetPointer().delta, Vec2(0, 0)) << "the first position is not a motion";

    input.SetPointerPosition({110, 100});
    // Two moves before one update add up: from (100, 100) to (110, 130) gives (10, 30), not just
    // the last step. An update without a move puts the delta back to zero but keeps the position.
    input.SetPointerPosition({110, 130});
    input.Update(0.1);
    EXPECT_EQ(input.GetPointer().delta, Vec2(10, 30));

    input.Update(0.2);
    EXPECT_EQ(input.GetPointer().delta, Vec2(0, 0));
    EXPECT_EQ(input.GetPointer().position, Vec2(110, 130));
}

TEST(InputSystemTest, DisconnectedGamepadReadsAtRest) {
    InputSystem input;
    // Button and stick values sent while no gamepad is connected do not show up in the state.
    input.SetGamepadSouth(true);
    input.SetLeftStick({1, 0});
    input.Update(0.0);
    EXPECT_FALSE(input.GetGamepad().buttonSouth);
    EXPECT_EQ(input.GetGamepad().leftStick, Vec2(0, 0));

    input.SetGamepadConnected(true);
    input.SetGamepadSouth(true);
    input.SetLeftStick({1, 0});
    input.Update(0.1);
    EXPECT_TRUE(input.GetGamepad().buttonSouth);
    EXPECT_EQ(input.ReadControl(InputControl::GamepadLeftStick).vector, Vec2(1, 0));

    // Only the connection is changed here. The button and the stick must fall back to rest without
    // being reset one by one.
    input.SetGamepadConnected(false);
    input.Update(0.2);
    EXPECT_FALSE(input.GetGamepad().connected);
    EXPECT_FALSE(input.GetGamepad().buttonSouth);
    EXPECT_EQ(input.GetGamepad().leftStick, Vec2(0, 0));
}

TEST(InputSystemTest, ChangesQueuedByAHandlerWaitForTheNextUpdate) {
    InputSystem input;
    const auto asset = InputActionAsset::FromJson(ReadFixture("PlayerControls.json"), input);
    InputAction& press = asset->FindActionMap("Player").FindAction("MainInputDown");
    asset->Enable();
    // The handler queues the release in the middle of the update that is raising started. It must
    // not cut that update short, so performed still follows, and canceled comes with the next one.
    press.started.Subscribe([&input](const CallbackContext&) { input.SetPointerPressed(false); });
    PhaseRecorder recorder(press);

    input.SetPointerPressed(true);
    input.Update(0.0);
    EXPECT_THAT(recorder.Phases(), ElementsAre(Phase::Started, Phase::Performed));
    input.Update(0.1);
    EXPECT_THAT(recorder.Phases(), ElementsAre(Phase::Started, Phase::Performed, Phase::Canceled));
}

// All three assets share one system, and the handler changes which of them are attached while the
// system is still delivering an update. It destroys one enabled asset and loads and enables
// another.
TEST(InputSystemTest, AssetsLoadedOrDestroyedInsideAHandlerAreSafe) {
    InputSystem input;
    const std::string text = ReadFixture("PlayerControls.json");
    const auto first = InputActionAsset::FromJson(text, input);
    auto second = InputActionAsset::FromJson(text, input);
    std::unique_ptr<InputActionAsset> third;
    first->Enable();
    second->Enable();
    first->FindActionMap("Player")
        .FindAction("MainInputDown")
        .started.Subscribe([&](const CallbackContext&) {
            // The first asset stays enabled, so its handler runs again at the second press.
            // Without this check it would replace the third asset and destroy the action that the
            // recorder below is watching.
            if (third) return;
            second.reset();
            third = InputActionAsset::FromJson(text, input);
            third->Enable();
        });

    input.SetPointerPressed(true);
    input.Update(0.0);
    ASSERT_NE(third, nullptr);
    // Can be subscribed only now, as the third asset did not exist before the update.
    PhaseRecorder recorder(third->FindActionMap("Player").FindAction("MainInputDown"));
    input.SetPointerPressed(false);
    input.Update(0.1);
    EXPECT_THAT(recorder.Records(), IsEmpty()) << "third was enabled while the pointer was down";
    input.SetPointerPressed(true);
    input.Update(0.2);
    EXPECT_THAT(recorder.Phases(), ElementsAre(Phase::Started, Phase::Performed));
}

// An asset may be kept longer than the system it was loaded with. Its actions then read as zero,
// and enabling or disabling it has no effect on devices, so the order in which the two are
// destroyed is free.
TEST(InputSystemTest, AssetThatOutlivesItsSystemStaysInert) {
    auto input = std::make_unique<InputSystem>();
    input->SetPointerPosition({50, 60});
    input->Update(0.0);
    const auto asset = InputActionAsset::FromJson(ReadFixture("PlayerControls.json"), *input);
    asset->Enable();
    InputAction& direction = asset->FindActionMap("Player").FindAction("Direction");
    // Shows that the action was really reading the pointer, so the zero after the reset comes from
    // the loss of the system.
    EXPECT_EQ(direction.ReadValue<Vec2>(), Vec2(50, 60));

    input.reset();
    EXPECT_EQ(direction.ReadValue<Vec2>(), Vec2(0, 0));
    asset->Disable();
    asset->Enable();
    EXPECT_FALSE(direction.IsPressed());
}

}  // namespace
}  // namespace scurry
