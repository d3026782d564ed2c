/*
 * Checks how JSON text becomes an InputActionAsset, and that faulty text is refused with an
 * InputAssetError that says where the fault lies. The fixture tests read an already loaded asset
 * and look up its maps, actions and control schemes by name. The tests on plain InputSystem
 * objects parse small inline texts instead, to look at enabling, at default values and, in a
 * parameterised suite, at one fault per case.
 */
#include "platform/input/InputActionAsset.h"

#include "InputTestSupport.h"
#include "platform/input/InputAssetError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace scurry {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

// Returns the binding paths in the order the action holds them, so that ElementsAre also checks
// their order.
std::vector<std::string> Paths(const InputAction& action) {
    std::vector<std::string> paths;
    for (const InputBinding& binding : action.Bindings())
        paths.push_back(binding.path);
    return paths;
}

std::vector<std::string> Groups(const InputAction& action) {
    std::vector<std::string> groups;
    for (const InputBinding& binding : action.Bindings())
        groups.push_back(binding.groups);
    return groups;
}

// The expected lists are ordered, so this fails if the loader sorts or regroups what the fixture
// file lists. Two actions may share one path: Direction and Delta are both bound to the left
// stick.
TEST_F(PlayerControlsTest, LoadsTheActionsBindingsAndSchemesAsWritten) {
    std::vector<std::string> names;
    for (const InputAction* action : asset->Actions())
        names.push_back(action->Name());
    EXPECT_THAT(names, ElementsAre("TapButton", "MainInputDown", "Direction", "Delta"));

    EXPECT_EQ(tapButton.Type(), InputActionType::Button);
    EXPECT_EQ(tapButton.Interactions(), "Tap");
    EXPECT_EQ(mainInputDown.Interactions(), "Press");
    EXPECT_EQ(direction.Type(), InputActionType::Value);
    EXPECT_EQ(direction.ExpectedControlType(), "Vector2");
    EXPECT_THAT(Paths(tapButton), ElementsAre("<Pointer>/press", "<Gamepad>/buttonSouth"));
    EXPECT_THAT(Paths(direction), ElementsAre("<Pointer>/position", "<Gamepad>/leftStick"));
    EXPECT_THAT(Paths(delta), ElementsAre("<Pointer>/delta", "<Gamepad>/leftStick"));
    EXPECT_THAT(Groups(delta), ElementsAre("Mouse&Keyboard", "Gamepad"));

    // An index is the position of the scheme in the asset, counted from 0, and -1 stands for a
    // name that is not there. FindControlScheme, in contrast, throws for such a name.
    EXPECT_EQ(asset->FindControlSchemeIndex("Gamepad"), 0);
    EXPECT_EQ(asset->FindControlSchemeIndex("Mouse&Keyboard"), 1);
    EXPECT_EQ(asset->FindControlSchemeIndex("Touch"), -1);
    EXPECT_EQ(asset->FindControlScheme("Mouse&Keyboard").bindingGroup, "Mouse&Keyboard");
    EXPECT_TRUE(asset->FindControlScheme("Gamepad").devices.empty());
}

// Lookups come in two forms. The Find methods return a reference and so must throw when nothing
// matches, while the TryFind methods return a pointer and report a miss as null. For an action,
// the message also names the map that was searched.
TEST_F(PlayerControlsTest, LookingUpAMissingNameFailsNamingIt) {
    EXPECT_THAT([this] { asset->FindActionMap("UI"); },
                ThrowsMessage<InputAssetError>(HasSubstr("\"UI\"")));
    EXPECT_THAT([this] { player.FindAction("Jump"); },
                ThrowsMessage<InputAssetError>(HasSubstr("\"Jump\" in action map \"Player\"")));
    EXPECT_THAT([this] { asset->FindControlScheme("Touch"); },
                ThrowsMessage<InputAssetError>(HasSubstr("\"Touch\"")));
    EXPECT_EQ(asset->TryFindActionMap("UI"), nullptr);
    EXPECT_EQ(player.TryFindAction("Jump"), nullptr);
}

TEST_F(PlayerControlsTest, ContainsOnlyItsOwnActions) {
    // Both assets come from the same fixture file and hold actions of equal names, so Contains has
    // to go by the identity of the action object and not by its name.
    const auto other = InputActionAsset::FromJson(ReadFixture("PlayerControls.json"), input);
    EXPECT_TRUE(asset->Contains(tapButton));
    EXPECT_FALSE(other->Contains(tapButton));
}

TEST(InputActionAssetTest, EnableAndDisableSwitchEveryMap) {
    InputSystem input;
    const auto asset =
        InputActionAsset::FromJson(R"({"maps": [{"name": "A"}, {"name": "B"}]})", input);
    // A freshly loaded map is disabled until something enables it, so a caller that forgets Enable
    // gets no callbacks.
    EXPECT_FALSE(asset->FindActionMap("A").Enabled());
    asset->Enable();
    EXPECT_TRUE(asset->FindActionMap("A").Enabled());
    EXPECT_TRUE(asset->FindActionMap("B").Enabled());
    asset->Disable();
    EXPECT_FALSE(asset->FindActionMap("B").Enabled());
}

// Unknown keys are skipped at the root, in a map and in an action alike, so a file with additional
// keys still loads. The names and the action's type are given here because the loader insists on
// them.
TEST(InputActionAssetTest, IgnoresUnknownKeysAndDefaultsMissingOptionalOnes) {
    InputSystem input;
    const auto asset = InputActionAsset::FromJson(R"({
        "version": 3,
        "maps": [{"name": "Player", "extra": {"a": 1},
                  "actions": [{"name": "Move", "type": "Value", "future": true}],
                  "bindings": [{"path": "<Gamepad>/leftStick", "action": "Move"}]}],
        "controlSchemes": [{"name": "Pad"}]})",
                                                  input);
    const InputAction& move = asset->FindActionMap("Player").FindAction("Move");
    EXPECT_EQ(asset->Name(), "");
    EXPECT_EQ(move.Id(), "");
    EXPECT_EQ(move.ExpectedControlType(), "");
    EXPECT_EQ(move.Interactions(), "");
    // With no interaction given, the press point is 0.5, the same default that
    // InputInteraction::Parse gives for empty text.
    EXPECT_EQ(move.PressPoint(), 0.5f);
    ASSERT_EQ(move.Bindings().size(), 1u);
    // The path text has already been resolved to a control at load time, which is why an unknown
    // path is a load error and not a binding that stays silent.
    EXPECT_EQ(move.Bindings()[0].control, InputControl::GamepadLeftStick);
    EXPECT_EQ(move.Bindings()[0].groups, "");
    // A scheme without a binding group takes its own name as the group, here "Pad", so it can
    // still be matched against the groups of bindings.
    EXPECT_EQ(asset->FindControlScheme("Pad").bindingGroup, "Pad");
}

// One faulty text and what its error must contain. The fault becomes part of the test's name, so
// it has to be unique within the suite and made of letters and digits. The message is matched as a
// substring, so a case may give only the part that matters.
struct BadAsset {
    const char* fault;
    std::string text;
    std::string message;
};

// A map named "Player" with one action and the given extra action and binding text.
std::string PlayerMap(const std::string& actions, const std::string& bindings) {
    // Both arguments are pasted between square brackets as they are, so they must be
    // comma-separated JSON objects, or empty for an empty array. With kTap and "" the result is
    // {"maps": [{"name": "Player", "actions": [{"name": "Tap", "type": "Button"}], "bindings":
    // []}]}.
    return R"({"maps": [{"name": "Player", "actions": [)" + actions + R"(], "bindings": [)" +
           bindings + "]}]}";
}

const std::string kTap = R"({"name": "Tap", "type": "Button"})";

class BadAssetTest : public ::testing::TestWithParam<BadAsset> {};

// A system is created for each case because FromJson needs one to attach to, even when the text is
// refused.
TEST_P(BadAssetTest, FailsWithAMessageNamingTheFault) {
    InputSystem input;
    EXPECT_THAT([&] { InputActionAsset::FromJson(GetParam().text, input); },
                ThrowsMessage<InputAssetError>(HasSubstr(GetParam().message)));
}

// Locations in the messages are slash-separated paths into the document with indexes counted from
// 0. For the duplicate action the text holds two copies of kTap, and the error points at the later
// one: /maps/0/actions/1/name. A missing key is reported at the place where it should have been,
// as in /maps/0/name. When a binding as a whole is refused, as a composite is, the path ends at
// the binding itself.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadAssetTest,
    ::testing::Values(
        BadAsset{"TruncatedJson", R"({"maps": [)", "malformed JSON: "},
        BadAsset{"EmptyText", "", "malformed JSON: "},
        BadAsset{"NotAnObject", "[]", "not a JSON object"},
        BadAsset{"NoMaps", R"({"name": "Controls"})", "/maps: missing required key"},
        BadAsset{"MapsNotAnArray", R"({"maps": {}})", "/maps: must be an array"},
        BadAsset{"MapNotAnObject", R"({"maps": [3]})", "/maps/0: must be an object"},
        BadAsset{"MapWithoutName", R"({"maps": [{"actions": []}]})",
                 "/maps/0/name: missing required key"},
        BadAsset{"NameNotAString", R"({"maps": [{"name": 5}]})", "/maps/0/name: must be a string"},
        BadAsset{"ActionWithoutName", PlayerMap(R"({"type": "Button"})", ""),
                 "/maps/0/actions/0/name: missing required key"},
        BadAsset{"ActionWithoutType", PlayerMap(R"({"name": "Tap"})", ""),
                 "/maps/0/actions/0/type: missing required key"},
        BadAsset{"UnknownActionType", PlayerMap(R"({"name": "Tap", "type": "Buton"})", ""),
                 "/maps/0/actions/0/type: unknown action type \"Buton\""},
        BadAsset{"SecondActionOfTheSameName", PlayerMap(kTap + "," + kTap, ""),
                 "/maps/0/actions/1/name: a second action named \"Tap\""},
        BadAsset{"UnknownInteraction",
                 PlayerMap(R"({"name": "Tap", "type": "Button", "interactions": "Hold"})", ""),
                 "/maps/0/actions/0/interactions: unknown interaction \"Hold\""},
        BadAsset{
            "Processor",
            PlayerMap(R"({"name": "Tap", "type": "Value", "processors": "invertVector2"})", ""),
            "/maps/0/actions/0/processors: processors are not supported"},
        BadAsset{"CheckNotABool",
                 PlayerMap(R"({"name": "Tap", "type": "Button", "initialStateCheck": "yes"})", ""),
                 "/maps/0/actions/0/initialStateCheck: must be true or false"},
        BadAsset{"UnknownPath", PlayerMap(kTap, R"({"path": "<Keyboard>/space", "action": "Tap"})"),
                 "/maps/0/bindings/0/path: unknown control path \"<Keyboard>/space\""},
        BadAsset{"BindingWithoutPath", PlayerMap(kTap, R"({"action": "Tap"})"),
                 "/maps/0/bindings/0/path: missing required key"},
        BadAsset{"BindingToUnknownAction",
                 PlayerMap(kTap, R"({"path": "<Pointer>/press", "action": "Jump"})"),
                 "/maps/0/bindings/0/action: no action named \"Jump\" in map \"Player\""},
        BadAsset{"CompositeBinding",
                 PlayerMap(kTap, R"({"path": "2DVector", "action": "Tap", "isComposite": true})"),
                 "/maps/0/bindings/0: composite bindings are not supported"},
        BadAsset{"SchemeWithoutName", R"({"maps": [], "controlSchemes": [{"devices": []}]})",
                 "/controlSchemes/0/name: missing required key"},
        BadAsset{"DeviceWithoutPath",
                 R"({"maps": [], "controlSchemes": [{"name": "Pad", "devices": [{}]}]})",
                 "/controlSchemes/0/devices/0/devicePath: missing required key"}),
    [](const auto& testInfo) { return std::string(testInfo.param.fault); });

}  // namespace
}  // namespace scurry
