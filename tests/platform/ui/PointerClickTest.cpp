/*
 * Feeds pointer presses, moves and releases to the event system and checks which widget receives
 * them. The topmost image under the pointer is hit first, and the events then go to the nearest
 * enabled handler on that object or above it in the hierarchy. A click needs a press and a release
 * over the same button. The tests also follow the tint and the selection that a press leaves
 * behind, and a recorder component captures the exact order and data of the events.
 */
#include "UiFixture.h"

#include "platform/ui/IPointerHandler.h"

#include <string>
#include <vector>

namespace scurry {
namespace {

TEST_F(UiFixture, ClickLandsOnTheFrontButtonOfTwoOverlapping) {
    int backClicks = 0;
    int frontClicks = 0;
    // Back covers x from -150 to 150 and Front, made later and so in front, from -100 to 200. The
    // centre lies in both, while 140 to the left lies only in Back.
    MakeButton("Back", {0, 0}, {300, 200}, backClicks);
    MakeButton("Front", {50, 0}, {300, 200}, frontClicks);
    Tap(kCentre);
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 0);
    // Where only the back one lies, it gets the click.
    Tap(kCentre - Vec2(140, 0));
    EXPECT_EQ(backClicks, 1);
}

struct GestureCase {
    const char* name;
    // Must hold at least the press; further entries are moves with the pointer still down.
    std::vector<Vec2> heldPath;  // pixels from the centre, the first one is the press
    // Also measured from the centre, and free to differ from the last held point.
    Vec2 release;
    int clicks;
};

class ClickGestureTest : public UiFixture, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(ClickGestureTest, ClickNeedsUpOverTheButtonThatGotTheDown) {
    int clicks = 0;
    MakeButton("Play", {0, 0}, {200, 100}, clicks);
    // Only the first Press is a new press. The later ones find the pointer already down and move
    // it.
    for (Vec2 step : GetParam().heldPath)
        Press(kCentre + step);
    Release(kCentre + GetParam().release);
    EXPECT_EQ(clicks, GetParam().clicks);
}

// Leaving the button and coming back still clicks: what counts is where the press and the release
// happen, not the path between them. The last argument names the cases in the test output, so the
// names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Gestures, ClickGestureTest,
    ::testing::Values(GestureCase{"DownAndUpOnIt", {{0, 0}}, {10, 10}, 1},
                      GestureCase{"DownOnItUpOffIt", {{0, 0}}, {300, 0}, 0},
                      GestureCase{"DownOffItUpOnIt", {{300, 0}}, {0, 0}, 0},
                      GestureCase{"DraggedOffAndBack", {{0, 0}, {300, 0}}, {0, 0}, 1}),
    [](const ::testing::TestParamInfo<GestureCase>& testInfo) { return testInfo.param.name; });

TEST_F(UiFixture, PressAndReleaseFedWithinOneFrameStillClick) {
    int clicks = 0;
    MakeButton("Play", {0, 0}, {200, 100}, clicks);
    events.SetPointer({kCentre, true});
    // Replaces the pointer state before any frame has seen the press. Both changes must be kept
    // until the frame, because the last state alone would show no press.
    events.SetPointer({kCentre, false});
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, NonInteractableButtonNeitherClicksNorSubmits) {
    int clicks = 0;
    Button& button = MakeButton("Play", {0, 0}, {200, 100}, clicks);
    button.SetInteractable(false);
    Tap(kCentre);
    // Called directly on the button, past the event system, so the button itself has to check
    // whether it may be used.
    button.OnSubmit();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button.GetComponent<Image>()->Tint(), button.colors.disabledColor);
}

TEST_F(UiFixture, PressedButtonShowsThePressedTintUntilReleased) {
    int clicks = 0;
    Button& button = MakeButton("Play", {0, 0}, {200, 100}, clicks);
    Image& image = *button.GetComponent<Image>();
    // The normal tint is there from the start, before any frame or pointer event.
    EXPECT_EQ(image.Tint(), button.colors.normalColor);
    Press(kCentre);
    EXPECT_EQ(button.CurrentState(), SelectionState::Pressed);
    EXPECT_EQ(image.Tint(), button.colors.pressedColor);
    Release(kCentre);
    // A pressed button takes the selection, which a pointer does not draw.
    EXPECT_EQ(events.CurrentSelectedGameObject(), &button.GetGameObject());
    EXPECT_EQ(image.Tint(), button.colors.normalColor);
}

TEST_F(UiFixture, TintGoesToTheTargetGraphicAndLeavesTheColorAlone) {
    int clicks = 0;
    Button& button = MakeButton("Play", {0, 0}, {200, 100}, clicks);
    Image& icon = MakeImage("Icon", {0, 0}, {50, 50}, &button.GetNode());
    // The icon lies over the button's centre; with this off it is ignored in the hit test and the
    // press lands on the button's own image.
    icon.raycastTarget = false;
    icon.SetAlpha(0.5f);
    button.targetGraphic = &icon;
    Press(kCentre);
    EXPECT_EQ(icon.Tint(), button.colors.pressedColor);
    // The tint is kept apart from the colour, so a half-faded icon stays half faded while pressed.
    EXPECT_FLOAT_EQ(icon.Alpha(), 0.5f);
    EXPECT_EQ(button.GetComponent<Image>()->Tint(), button.colors.normalColor);
}

TEST_F(UiFixture, PressOnEmptySpaceClearsTheSelection) {
    int clicks = 0;
    Button& button = MakeButton("Play", {0, 0}, {200, 100}, clicks);
    button.Select();
    // Lands well outside the 200 by 100 button, on nothing at all.
    Tap(kCentre + Vec2(400, 400));
    EXPECT_EQ(events.CurrentSelectedGameObject(), nullptr);
    EXPECT_EQ(button.GetComponent<Image>()->Tint(), button.colors.normalColor);
}

TEST_F(UiFixture, ButtonDestroyedDuringAPressClicksNothing) {
    int clicks = 0;
    Button& button = MakeButton("Play", {0, 0}, {200, 100}, clicks);
    Press(kCentre);
    Destroy(button.GetGameObject());
    // The button is freed here with the press still open, so the release must not be sent to the
    // object that got the press.
    Frame();
    Release(kCentre);
    EXPECT_EQ(clicks, 0);
}

// Records the pointer events it gets.
class PointerRecorder final : public Behaviour, public IPointerHandler {
    SCURRY_COMPONENT(PointerRecorder)

  public:
    std::vector<std::string> events;
    // Grows in step with the names: entry i here belongs to entry i of events.
    std::vector<PointerEventData> data;

    void OnPointerDown(const PointerEventData& d) override { Record("down", d); }
    void OnPointerUp(const PointerEventData& d) override { Record("up", d); }
    void OnPointerClick(const PointerEventData& d) override { Record("click", d); }
    void OnDrag(const PointerEventData& d) override { Record("drag", d); }

  private:
    // Stores a copy of the data, so the tests can look at it after the event is over.
    void Record(const char* name, const PointerEventData& d) {
        events.push_back(name);
        data.push_back(d);
    }
};

TEST_F(UiFixture, HandlerAboveTheHitImageGetsItsPointerEvents) {
    RectTransform& panel = MakeRect("Panel", {0, 0}, {400, 400});
    // The panel has no image and cannot be hit itself. It gets the events only because its child
    // icon is hit and has no handler of its own.
    auto& recorder = panel.GetGameObject().AddComponent<PointerRecorder>();
    MakeImage("Icon", {0, 0}, {200, 200}, &panel.GetNode());
    Press(kCentre);
    // The pointer is already down, so this becomes a drag: entry 1, with the movement since the
    // last position as delta and the centre still as press position.
    Press(kCentre + Vec2(30, 0));
    Release(kCentre + Vec2(30, 0));
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"down", "drag", "up", "click"}));
    EXPECT_EQ(recorder.data[1].delta, Vec2(30, 0));
    EXPECT_EQ(recorder.data[1].pressPosition, kCentre);
    EXPECT_EQ(recorder.data[3].position, kCentre + Vec2(30, 0));
}

TEST_F(UiFixture, DisabledHandlerIsPassedOverForTheNextOneUp) {
    RectTransform& outer = MakeRect("Outer", {0, 0}, {400, 400});
    auto& outerRecorder = outer.GetGameObject().AddComponent<PointerRecorder>();
    RectTransform& inner = MakeRect("Inner", {0, 0}, {300, 300}, &outer.GetNode());
    auto& innerRecorder = inner.GetGameObject().AddComponent<PointerRecorder>();
    MakeImage("Icon", {0, 0}, {200, 200}, &inner.GetNode());
    // Inner sits between the icon and Outer and would otherwise take the events. No drag is
    // expected in the list, because a tap does not move.
    innerRecorder.SetEnabled(false);
    Tap(kCentre);
    EXPECT_TRUE(innerRecorder.events.empty());
    EXPECT_EQ(outerRecorder.events, (std::vector<std::string>{"down", "up", "click"}));
}

}  // namespace
}  // namespace scurry
