/*
 * Follows actions from queued device state to the started, performed and canceled callbacks they
 * raise. A test subscribes a PhaseRecorder, queues changes on the InputSystem, lets the clock run
 * one or more updates, and then compares the recorded phases, times and values. The order matters,
 * since a recorder sees just what happens after it subscribes and a queued change has no effect
 * until the next frame. The first tests use the shared player controls, while those built on
 * OneActionTest load an asset with a single action to isolate one type or interaction.
 */
#include "platform/input/InputAction.h"

#include "InputTestSupport.h"
#include "platform/input/InputActionMap.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace scurry {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Phase = InputActionPhase;

// Length of one frame in seconds. It serves as the tolerance for things that can be noticed only
// when an update runs.
constexpr double kFrame = 1.0 / 60.0;

TEST_F(PlayerControlsTest, QuickTapPerformsTapButton) {
    PhaseRecorder tap(tapButton);
    input.SetPointerPressed(true);
    clock.Frame();
    // Read after the frame, so this is the time of the update that saw the press, which is also
    // the time the callback must carry.
    const double pressTime = clock.Now();
    // Together with the release frame the press lasts 6 frames, or 0.1 s at 60 frames a second,
    // which is well inside the 0.2 s tap time. A tap performs at the release, so the second record
    // carries the later time.
    clock.Frames(5);
    input.SetPointerPressed(false);
    clock.Frame();

    ASSERT_THAT(tap.Phases(), ElementsAre(Phase::Started, Phase::Performed));
    EXPECT_DOUBLE_EQ(tap.Records()[0].time, pressTime);
    EXPECT_DOUBLE_EQ(tap.Records()[1].time, clock.Now());
}

TEST_F(PlayerControlsTest, LongPressCancelsTapOnceTheTapTimePassesAndNeverPerforms) {
    PhaseRecorder tap(tapButton);
    input.SetPointerPressed(true);
    clock.Frame();
    const double pressTime = clock.Now();
    // Half a second at 60 frames a second, far past the tap time. The cancel must come while the
    // button is still down, and the release afterwards must add nothing.
    clock.Frames(30);
    input.SetPointerPressed(false);
    clock.Frames(2);

    ASSERT_THAT(tap.Phases(), ElementsAre(Phase::Started, Phase::Canceled));
    const double canceledAfter = tap.Records()[1].time - pressTime;
    EXPECT_GT(canceledAfter, 0.2);
    // The timeout is found by the first update after 0.2 s have passed, so it can be late by up to
    // one frame. The added 1e-9 absorbs rounding in the summed frame times.
    EXPECT_LE(canceledAfter, 0.2 + kFrame + 1e-9);
}

TEST_F(PlayerControlsTest, PressAndReleaseWithinOneFrameStillCountAsTapAndPress) {
    PhaseRecorder tap(tapButton);
    PhaseRecorder press(mainInputDown);
    input.SetPointerPressed(true);
    // Both edges are queued before a single update. An action that compared only the final state
    // with the previous one would see no change and lose the press, so the update has to deal with
    // the press and the release in turn.
    input.SetPointerPressed(false);
    clock.Frame();

    EXPECT_THAT(tap.Phases(), ElementsAre(Phase::Started, Phase::Performed));
    EXPECT_THAT(press.Phases(), ElementsAre(Phase::Started, Phase::Performed, Phase::Canceled));
}

// Press differs from Tap in that it performs at once and has no time limit, so holding for 40
// frames neither cancels nor repeats it. The cancel comes from the release alone.
TEST_F(PlayerControlsTest, MainInputDownStartsAtThePressAndCancelsAtTheRelease) {
    PhaseRecorder press(mainInputDown);
    std::vector<bool> asButton;
    mainInputDown.started.Subscribe(
        [&asButton](const CallbackContext& c) { asButton.push_back(c.ReadValueAsButton()); });
    mainInputDown.canceled.Subscribe(
        [&asButton](const CallbackContext& c) { asButton.push_back(c.ReadValueAsButton()); });

    input.SetPointerPressed(true);
    clock.Frame();
    const double pressTime = clock.Now();
    clock.Frames(40);
    EXPECT_TRUE(mainInputDown.IsPressed());
    input.SetPointerPressed(false);
    clock.Frame();

    ASSERT_THAT(press.Phases(), ElementsAre(Phase::Started, Phase::Performed, Phase::Canceled));
    EXPECT_DOUBLE_EQ(press.Records()[0].time, pressTime);
    EXPECT_DOUBLE_EQ(press.Records()[2].time, clock.Now());
    // The value read inside a callback belongs to that phase: pressed in started, and already
    // released in canceled.
    EXPECT_THAT(asButton, ElementsAre(true, false));
    EXPECT_FALSE(mainInputDown.IsPressed());
}

// Direction and Delta react differently to the same motion. The first frame gives Direction a
// non-zero position, so it starts and performs, but Delta stays silent because a first position is
// not a motion. The next two frames perform both. In the last frame nothing moves: the position is
// unchanged and raises nothing, while the delta falls from (20, -5) to zero and cancels.
TEST_F(PlayerControlsTest, DragPerformsEachPositionAndCancelsDeltaWhenTheMotionStops) {
    PhaseRecorder positions(direction);
    PhaseRecorder motions(delta);
    input.SetPointerPosition({100, 100});
    input.SetPointerPressed(true);
    clock.Frame();
    input.SetPointerPosition({110, 100});
    clock.Frame();
    input.SetPointerPosition({130, 95});
    clock.Frame();
    clock.Frame();

    ASSERT_THAT(positions.Phases(),
                ElementsAre(Phase::Started, Phase::Performed, Phase::Performed, Phase::Performed));
    // Record 0 is the start, so the performed values begin at index 1.
    EXPECT_EQ(positions.Records()[1].value, Vec2(100, 100));
    EXPECT_EQ(positions.Records()[2].value, Vec2(110, 100));
    EXPECT_EQ(positions.Records()[3].value, Vec2(130, 95));

    ASSERT_THAT(motions.Phases(),
                ElementsAre(Phase::Started, Phase::Performed, Phase::Performed, Phase::Canceled));
    EXPECT_EQ(motions.Records()[1].value, Vec2(10, 0));
    EXPECT_EQ(motions.Records()[2].value, Vec2(20, -5));
    EXPECT_EQ(motions.Records()[3].value, Vec2(0, 0));
    EXPECT_EQ(delta.ReadValue<Vec2>(), Vec2(0, 0));
    EXPECT_EQ(direction.ReadValue<Vec2>(), Vec2(130, 95));
}

// A way of pressing a button, with the name that ends up in the test's name. The function takes
// the system as an argument because the cases are built before any fixture exists.
struct PressSource {
    const char* name;
    std::function<void(InputSystem&, bool)> press;
};

class PressSourceTest : public PlayerControlsTest,
                        public ::testing::WithParamInterface<PressSource> {};

// The same script must give the same phases whichever device sends it, as both controls are bound
// to both actions. The first press lasts 3 frames, or 0.05 s, and taps. The second lasts 30
// frames, or 0.5 s, so the tap is canceled while MainInputDown completes as before.
TEST_P(PressSourceTest, QuickPressTapsAndLongPressOnlyHolds) {
    PhaseRecorder tap(tapButton);
    PhaseRecorder press(mainInputDown);
    GetParam().press(input, true);
    clock.Frames(3);
    GetParam().press(input, false);
    clock.Frame();
    GetParam().press(input, true);
    clock.Frames(30);
    GetParam().press(input, false);
    clock.Frame();

    EXPECT_THAT(tap.Phases(),
                ElementsAre(Phase::Started, Phase::Performed, Phase::Started, Phase::Canceled));
    EXPECT_THAT(press.Phases(), ElementsAre(Phase::Started, Phase::Performed, Phase::Canceled,
                                            Phase::Started, Phase::Performed, Phase::Canceled));
}

INSTANTIATE_TEST_SUITE_P(
    PointerAndGamepad, PressSourceTest,
    ::testing::Values(
        PressSource{"Pointer", [](InputSystem& in, bool down) { in.SetPointerPressed(down); }},
        PressSource{"GamepadSouth", [](InputSystem& in, bool down) { in.SetGamepadSouth(down); }}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(PlayerControlsTest, LeftStickDrivesDirectionAndDelta) {
    PhaseRecorder positions(direction);
    PhaseRecorder motions(delta);
    input.SetLeftStick({0.5f, 0.0f});
    clock.Frame();
    // The stick goes from one deflection straight to another without passing through rest, so the
    // actions perform again and do not cancel in between.
    input.SetLeftStick({0.0f, -1.0f});
    clock.Frame();
    EXPECT_EQ(direction.ReadValue<Vec2>(), Vec2(0, -1));
    // Reading a vector as a float gives its length, so (0, -1) reads as 1 and the sign is lost.
    EXPECT_FLOAT_EQ(delta.ReadValue<float>(), 1.0f);
    input.SetLeftStick({0.0f, 0.0f});
    clock.Frame();

    for (const PhaseRecorder* recorder : {&positions, &motions}) {
        ASSERT_THAT(recorder->Phases(), ElementsAre(Phase::Started, Phase::Performed,
                                                    Phase::Performed, Phase::Canceled));
        EXPECT_EQ(recorder->Records()[1].value, Vec2(0.5f, 0.0f));
        EXPECT_EQ(recorder->Records()[2].value, Vec2(0.0f, -1.0f));
    }
}

// When two bindings of one action are both deflected, their lengths are compared. The pointer at
// (3, 4) has length 5 and beats the stick at 1. Once the pointer is at (0.3, 0), the stick is the
// larger and takes over, although it did not change in that frame.
TEST_F(PlayerControlsTest, TheBindingWithTheLargestMagnitudeDrivesTheAction) {
    input.SetPointerPosition({3, 4});
    input.SetLeftStick({1, 0});
    clock.Frame();
    EXPECT_EQ(direction.ReadValue<Vec2>(), Vec2(3, 4));

    input.SetPointerPosition({0.3f, 0});
    clock.Frame();
    EXPECT_EQ(direction.ReadValue<Vec2>(), Vec2(1, 0));
}

TEST_F(PlayerControlsTest, DisabledMapDeliversNothing) {
    PhaseRecorder tap(tapButton);
    PhaseRecorder press(mainInputDown);
    PhaseRecorder positions(direction);
    PhaseRecorder motions(delta);
    // Disabled only after the recorders have subscribed, so the silence is due to the map and not
    // to missing handlers.
    player.Disable();

    input.SetPointerPosition({100, 100});
    input.SetPointerPressed(true);
    clock.Frame();
    input.SetPointerPosition({150, 100});
    input.SetLeftStick({1, 0});
    clock.Frame();
    input.SetPointerPressed(false);
    clock.Frame();

    for (const PhaseRecorder* recorder : {&tap, &press, &positions, &motions}) {
        EXPECT_THAT(recorder->Records(), IsEmpty());
    }
    // A disabled action reads as zero even though the pointer and the stick are both away from
    // rest.
    EXPECT_EQ(direction.ReadValue<Vec2>(), Vec2(0, 0));
    EXPECT_EQ(direction.Phase(), Phase::Disabled);
}

// Enabling brings an action up to date with the devices without raising anything. Direction can be
// read at once, but neither its position nor the held button counts as a change. The release of
// that old press is silent too, because the action never started for it.
TEST_F(PlayerControlsTest, EnablingTheMapWhileHeldReportsNoPressUntilTheNextOne) {
    PhaseRecorder press(mainInputDown);
    PhaseRecorder positions(direction);
    player.Disable();
    input.SetPointerPosition({100, 100});
    input.SetPointerPressed(true);
    clock.Frame();

    player.Enable();
    EXPECT_EQ(direction.ReadValue<Vec2>(), Vec2(100, 100));
    clock.Frame();
    input.SetPointerPressed(false);
    clock.Frame();
    EXPECT_THAT(press.Records(), IsEmpty());
    EXPECT_THAT(positions.Records(), IsEmpty());

    input.SetPointerPressed(true);
    clock.Frame();
    EXPECT_THAT(press.Phases(), ElementsAre(Phase::Started, Phase::Performed));
}

// Disabling forgets a press in progress, so no canceled is raised, neither at the disable nor
// after enabling again. Code that waits for canceled to end a hold must therefore handle the
// disabling itself.
TEST_F(PlayerControlsTest, DisablingWhileHeldDropsThePressWithoutCallbacks) {
    PhaseRecorder press(mainInputDown);
    input.SetPointerPressed(true);
    clock.Frame();
    player.Disable();
    input.SetPointerPressed(false);
    clock.Frame();
    player.Enable();
    clock.Frame();

    EXPECT_THAT(press.Phases(), ElementsAre(Phase::Started, Phase::Performed));
}

TEST_F(PlayerControlsTest, HandlerThatDisablesTheMapStopsTheLaterPhases) {
    PhaseRecorder press(mainInputDown);
    // The recorder subscribed first, so it still sees started. The same update would go on to
    // performed, and the action has to notice that it was disabled before raising that.
    mainInputDown.started.Subscribe([this](const CallbackContext&) { player.Disable(); });
    input.SetPointerPressed(true);
    clock.Frame();

    EXPECT_THAT(press.Phases(), ElementsAre(Phase::Started));
}

TEST_F(PlayerControlsTest, DisconnectingTheGamepadReleasesItsButton) {
    PhaseRecorder press(mainInputDown);
    input.SetGamepadSouth(true);
    clock.Frame();
    // The button is never released explicitly. A disconnected gamepad reads as at rest, and the
    // action takes this as a release, so a hold cannot get stuck.
    input.SetGamepadConnected(false);
    clock.Frame();

    EXPECT_THAT(press.Phases(), ElementsAre(Phase::Started, Phase::Performed, Phase::Canceled));
}

// A filter setting and which of the two devices should still drive the action under it. An unset
// mask or device list means no restriction, which is not the same as a mask that matches nothing.
struct MaskCase {
    std::optional<std::string> mask;
    std::optional<std::vector<InputDevice>> devices;
    bool pointerActs;
    bool gamepadActs;
};

class BindingFilterTest : public PlayerControlsTest,
                          public ::testing::WithParamInterface<MaskCase> {};

TEST_P(BindingFilterTest, OnlyActiveBindingsDriveTheAction) {
    asset->SetBindingMask(GetParam().mask);
    asset->SetDevices(GetParam().devices);
    PhaseRecorder press(mainInputDown);

    input.SetPointerPressed(true);
    clock.Frame();
    EXPECT_EQ(!press.Records().empty(), GetParam().pointerActs);
    // The pointer is let go before the gamepad is tried, so that the action is at rest and the
    // second press can start it afresh.
    input.SetPointerPressed(false);
    clock.Frame();

    // A second recorder starts empty, so what the pointer raised earlier is not counted for the
    // gamepad.
    PhaseRecorder gamepadPress(mainInputDown);
    input.SetGamepadSouth(true);
    clock.Frame();
    EXPECT_EQ(!gamepadPress.Records().empty(), GetParam().gamepadActs);
}

using Devices = std::vector<InputDevice>;
// A mask may list groups separated by semicolons, and a binding passes if one of them matches:
// "Touch;Gamepad" still admits the gamepad. The mask and the device list apply together, so the
// "Gamepad" mask with just the pointer as device leaves no active binding at all.
INSTANTIATE_TEST_SUITE_P(
    MasksAndDevices, BindingFilterTest,
    ::testing::Values(MaskCase{std::nullopt, std::nullopt, true, true},
                      MaskCase{"Gamepad", std::nullopt, false, true},
                      MaskCase{"Mouse&Keyboard", std::nullopt, true, false},
                      MaskCase{"Touch;Gamepad", std::nullopt, false, true},
                      MaskCase{"Touch", std::nullopt, false, false},
                      MaskCase{std::nullopt, Devices{InputDevice::Gamepad}, false, true},
                      MaskCase{std::nullopt, Devices{InputDevice::Pointer}, true, false},
                      MaskCase{"Gamepad", Devices{InputDevice::Pointer}, false, false}));

// A one-action asset, to look at one action type or interaction at a time.
std::string OneActionAsset(const std::string& type, const std::string& interactions,
                           const std::string& path, bool initialStateCheck = false) {
    // The arguments are pasted into the JSON without escaping, so they must not contain quotes or
    // backslashes. An empty interactions text is written as an empty string, not left out, and the
    // loader treats it as no interaction.
    return R"({"maps": [{"name": "Test", "actions": [{"name": "Act", "type": ")" + type +
           R"(", "interactions": ")" + interactions + R"(", "initialStateCheck": )" +
           (initialStateCheck ? "true" : "false") + R"(}], "bindings": [{"path": ")" + path +
           R"(", "action": "Act"}]}]})";
}

class OneActionTest : public ::testing::Test {
  protected:
    // The returned reference points into the asset held by the fixture, so it is valid only until
    // the asset is replaced. The asset is enabled before the caller can subscribe, and handlers
    // added later still receive the phases of the next updates.
    InputAction& Load(const std::string& text) {
        asset = InputActionAsset::FromJson(text, input);
        asset->Enable();
        return asset->FindActionMap("Test").FindAction("Act");
    }

    InputSystem input;
    // Must be declared after the input system, because members are initialised in order and the
    // clock is built from it.
    FrameClock clock{input};
    std::unique_ptr<InputActionAsset> asset;
};

// How long a button is held and the phases this must give under the named interaction.
struct HoldCase {
    const char* interactions;
    int holdFrames;
    std::vector<InputActionPhase> phases;
};

class ButtonHoldTest : public OneActionTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(ButtonHoldTest, PhasesFollowTheInteraction) {
    InputAction& action =
        Load(OneActionAsset("Button", GetParam().interactions, "<Pointer>/press"));
    PhaseRecorder recorder(action);
    input.SetPointerPressed(true);
    clock.Frames(GetParam().holdFrames);
    input.SetPointerPressed(false);
    // The second frame shows that nothing more is raised once the release has been handled.
    clock.Frames(2);

    EXPECT_EQ(recorder.Phases(), GetParam().phases);
}

// At 60 frames a second, holding for 6 frames is 0.1 s and for 18 frames 0.3 s, on either side of
// the default tap time of 0.2 s. With a duration of 0.3 s, 15 frames (0.25 s) still tap and 24
// frames (0.4 s) do not. Without an interaction, a button behaves as it does with Press.
INSTANTIATE_TEST_SUITE_P(
    Interactions, ButtonHoldTest,
    ::testing::Values(HoldCase{"", 30, {Phase::Started, Phase::Performed, Phase::Canceled}},
                      HoldCase{"Press", 30, {Phase::Started, Phase::Performed, Phase::Canceled}},
                      HoldCase{"Tap", 6, {Phase::Started, Phase::Performed}},
                      HoldCase{"Tap", 18, {Phase::Started, Phase::Canceled}},
                      HoldCase{"Tap(duration=0.3)", 15, {Phase::Started, Phase::Performed}},
                      HoldCase{"Tap(duration=0.3)", 24, {Phase::Started, Phase::Canceled}}));

struct AnalogCase {
    const char* interactions;
    float deflection;
    bool pressed;
};

class AnalogPressTest : public OneActionTest, public ::testing::WithParamInterface<AnalogCase> {};

TEST_P(AnalogPressTest, PressPointDecidesWhenAStickPresses) {
    InputAction& action =
        Load(OneActionAsset("Button", GetParam().interactions, "<Gamepad>/leftStick"));
    PhaseRecorder recorder(action);
    // Needed because a new InputSystem has no gamepad connected, and the stick of a disconnected
    // one reads as (0, 0).
    input.SetGamepadConnected(true);
    input.SetLeftStick({0.0f, GetParam().deflection});
    clock.Frame();

    EXPECT_EQ(action.IsPressed(), GetParam().pressed);
    // Below the press point not even started is raised, so a half-pushed stick goes unnoticed by
    // handlers.
    EXPECT_EQ(!recorder.Records().empty(), GetParam().pressed);
}

// The deflection 0.6 appears twice on purpose: it is past the default press point of 0.5 and
// presses, but falls short when the interaction raises the point to 0.8.
INSTANTIATE_TEST_SUITE_P(PressPoints, AnalogPressTest,
                         ::testing::Values(AnalogCase{"", 0.4f, false}, AnalogCase{"", 0.6f, true},
                                           AnalogCase{"Press(pressPoint=0.8)", 0.6f, false},
                                           AnalogCase{"Press(pressPoint=0.8)", 0.9f, true}));

// A pass-through action has no start and no cancel. Returning to zero is one more change that
// performs, where a value action would cancel.
TEST_F(OneActionTest, PassThroughPerformsEveryChangeIncludingZero) {
    InputAction& action = Load(OneActionAsset("PassThrough", "", "<Gamepad>/leftStick"));
    PhaseRecorder recorder(action);
    input.SetGamepadConnected(true);
    input.SetLeftStick({0.5f, 0.0f});
    clock.Frame();
    input.SetLeftStick({0.0f, 0.0f});
    clock.Frame();

    ASSERT_THAT(recorder.Phases(), ElementsAre(Phase::Performed, Phase::Performed));
    EXPECT_EQ(recorder.Records()[1].value, Vec2(0, 0));
}

TEST_F(OneActionTest, InitialStateCheckReportsAHeldButtonAtTheNextUpdate) {
    // Load is not used here, since it enables the asset at once and the button has to be down
    // before that happens.
    asset =
        InputActionAsset::FromJson(OneActionAsset("Button", "", "<Pointer>/press", true), input);
    InputAction& action = asset->FindActionMap("Test").FindAction("Act");
    PhaseRecorder recorder(action);
    input.SetPointerPressed(true);
    clock.Frame();
    asset->Enable();
    // Enabling raises nothing by itself. The held button is reported by the next update, so there
    // is still time to subscribe after Enable.
    EXPECT_THAT(recorder.Records(), IsEmpty());
    clock.Frame();

    EXPECT_THAT(recorder.Phases(), ElementsAre(Phase::Started, Phase::Performed));
}

}  // namespace
}  // namespace scurry
