/*
 * Drives the event system with stick directions and submit presses and checks which widget is
 * selected, what gets clicked and when the selection is drawn. Input is set on the event system
 * and takes effect when a frame runs; a neutral frame then ends the press. Buttons use a direction
 * to move the selection, while a slider keeps left and right for its own value. The later tests
 * mix in pointer taps and the destruction of the selected widget.
 */
#include "UiFixture.h"

#include "platform/ui/Slider.h"

#include <string>
#include <vector>

namespace scurry {
namespace {

// Directions use y pointing up, like the widget positions below.
constexpr Vec2 kRight{1, 0};
constexpr Vec2 kLeft{-1, 0};
constexpr Vec2 kUp{0, 1};
constexpr Vec2 kDown{0, -1};

class NavigationFixture : public UiFixture {
  protected:
    std::string SelectedName() const {
        GameObject* selected = events.CurrentSelectedGameObject();
        // With nothing selected there is no object to read a name from, so a fixed word stands for
        // that case.
        return selected ? selected->name : "none";
    }

    /// Pushes the stick one way for a frame, then lets it go for a frame.
    void Push(Vec2 direction) {
        events.SetNavigation({direction, false});
        Frame();
        // Without the neutral frame, a second push the same way would count as a held direction
        // and wait for the repeat delay.
        events.SetNavigation({});
        Frame();
    }

    // Keeps submit down for the given number of frames. The released frame at the end lets the
    // next call count as a new press.
    void HoldSubmit(int frames) {
        events.SetNavigation({{0, 0}, true});
        for (int i = 0; i < frames; ++i)
            Frame();
        events.SetNavigation({});
        Frame();
    }
};

TEST_F(NavigationFixture, MovingSelectsTheNearestSelectableThatWay) {
    int clicks = 0;
    Button& topLeft = MakeButton("TopLeft", {-300, 0}, {200, 100}, clicks);
    MakeButton("TopRight", {300, 0}, {200, 100}, clicks);
    MakeButton("BottomLeft", {-300, -400}, {200, 100}, clicks);
    MakeButton("FarRight", {300, -800}, {200, 100}, clicks);
    topLeft.Select();

    // Straight below wins over nearer but off to the side; nothing that way keeps the selection.
    const std::vector<std::pair<Vec2, std::string>> moves{
        {kRight, "TopRight"}, {kDown, "FarRight"}, {kLeft, "BottomLeft"}, {kLeft, "BottomLeft"},
        {kUp, "TopLeft"},     {kUp, "TopLeft"},    {kDown, "BottomLeft"}};
    // From TopRight, BottomLeft is about 721 units away and FarRight 800, yet down picks FarRight
    // because it lies straight below. From there, left takes BottomLeft, as TopLeft is 1000 away.
    // The second left and the second up find nothing and change nothing.
    for (const auto& [direction, expected] : moves) {
        Push(direction);
        EXPECT_EQ(SelectedName(), expected);
    }
}

TEST_F(NavigationFixture, SmallStickPushesAreIgnoredAndDiagonalsTakeTheStrongerAxis) {
    int clicks = 0;
    Button& middle = MakeButton("Middle", {0, 0}, {200, 100}, clicks);
    MakeButton("Right", {300, 0}, {200, 100}, clicks);
    MakeButton("Above", {0, 300}, {200, 100}, clicks);
    middle.Select();
    // Neither axis is pushed far enough to count, although there is a button to the right and one
    // above.
    Push({0.3f, 0.2f});
    EXPECT_EQ(SelectedName(), "Middle");
    // Up is the stronger axis, 0.8 against 0.6, so the button on the right is not chosen.
    Push({0.6f, 0.8f});
    EXPECT_EQ(SelectedName(), "Above");
}

TEST_F(NavigationFixture, SubmitClicksTheSelectedButtonOncePerPress) {
    int playClicks = 0;
    int quitClicks = 0;
    MakeButton("Play", {0, 0}, {200, 100}, playClicks);
    Button& quit = MakeButton("Quit", {0, -300}, {200, 100}, quitClicks);
    quit.Select();
    // Three held frames are one press and give one click; the shorter press after the release
    // gives the second.
    HoldSubmit(3);
    EXPECT_EQ(quitClicks, 1);
    HoldSubmit(1);
    EXPECT_EQ(quitClicks, 2);
    EXPECT_EQ(playClicks, 0);
}

TEST_F(NavigationFixture, HeldDirectionMovesOnceThenRepeatsAfterADelay) {
    int clicks = 0;
    Button& first = MakeButton("A", {-450, 0}, {100, 100}, clicks);
    for (const char* name : {"B", "C", "D", "E"}) {
        // Places the buttons 300 apart from the letter's distance to A: B is at -150, C at 150, D
        // at 450 and E at 750. With E beyond D, a repeat too many would show as a wrong name.
        const float x = -450 + 300.0f * (name[0] - 'A');
        MakeButton(name, {x, 0}, {100, 100}, clicks);
    }
    first.Select();
    events.SetNavigation({kRight, false});
    // The lambda keeps its own frame count between calls, hence mutable. Its argument is therefore
    // the total number of frames held, not a number to add.
    auto holdUntilFrame = [this, frame = 0](int last) mutable {
        for (; frame < last; ++frame)
            Frame();
    };
    // The first move comes at once, in the first frame of the push.
    holdUntilFrame(1);
    EXPECT_EQ(SelectedName(), "B");
    holdUntilFrame(28);  // under half a second
    EXPECT_EQ(SelectedName(), "B");
    holdUntilFrame(33);  // the repeat delay has passed
    EXPECT_EQ(SelectedName(), "C");
    holdUntilFrame(40);  // and one repeat interval
    EXPECT_EQ(SelectedName(), "D");
}

TEST_F(NavigationFixture, NavigationSkipsSelectablesThatCannotBeUsed) {
    int clicks = 0;
    Button& left = MakeButton("Left", {-300, 0}, {100, 100}, clicks);
    // This button and the next lie on the straight line between Left and Right and are nearer than
    // Right. One is barred by its own flag, the other by its inactive object.
    MakeButton("Locked", {0, 0}, {100, 100}, clicks).SetInteractable(false);
    MakeButton("Hidden", {100, 0}, {100, 100}, clicks).GetGameObject().SetActive(false);
    MakeButton("Right", {300, 0}, {100, 100}, clicks);
    left.Select();
    Push(kRight);
    EXPECT_EQ(SelectedName(), "Right");
}

TEST_F(NavigationFixture, ASelectedSliderTakesLeftAndRightAndLetsUpAndDownLeave) {
    int clicks = 0;
    MakeButton("Haptic", {0, 300}, {200, 100}, clicks);
    Slider& volume = MakeRect("Volume", {0, 0}, {600, 40}).GetGameObject().AddComponent<Slider>();
    // Set before the listener is added, so the list below holds changes made by pushes alone.
    volume.SetValue(1);
    std::vector<float> heard;
    volume.onValueChanged.AddListener([&](float value) { heard.push_back(value); });
    volume.Select();
    // From 1 the pushes give 0.9, 0.8, 0.9 and 1. The fifth finds the slider at its end and sends
    // no event.
    for (Vec2 direction : {kLeft, kLeft, kRight, kRight, kRight})
        Push(direction);
    // Has to be an ASSERT: with fewer entries the indexing below would read outside the vector.
    ASSERT_EQ(heard.size(), 4u) << "the push past the end changes nothing";
    EXPECT_NEAR(heard[0], 0.9f, 1e-6f);
    EXPECT_NEAR(heard[1], 0.8f, 1e-6f);
    EXPECT_EQ(heard[3], 1.0f);
    EXPECT_EQ(SelectedName(), "Volume");
    // A value a drag left between two tenths steps to the next one.
    volume.SetValue(0.73f);
    // Steps land on tenths instead of adding 0.1: from 0.73, right gives 0.8 and not 0.83, and
    // left gives 0.7 and not 0.63.
    Push(kRight);
    EXPECT_NEAR(volume.Value(), 0.8f, 1e-6f);
    volume.SetValue(0.73f);
    Push(kLeft);
    EXPECT_NEAR(volume.Value(), 0.7f, 1e-6f);
    // The slider has no use for up and down, so these move the selection as on a button.
    Push(kUp);
    EXPECT_EQ(SelectedName(), "Haptic");
}

TEST_F(NavigationFixture, AWholeNumberSliderStepsByOne) {
    Slider& count = MakeRect("Count", {0, 0}, {600, 40}).GetGameObject().AddComponent<Slider>();
    // Raised before the value is set, since 7 lies beyond the default range, which ends at 1.
    count.SetMaxValue(40);
    count.SetWholeNumbers(true);
    count.SetValue(7);
    count.Select();
    Push(kRight);
    EXPECT_EQ(count.Value(), 8);
}

TEST_F(NavigationFixture, WithNothingSelectedNavigationDoesNothing) {
    int clicks = 0;
    MakeButton("Play", {0, 0}, {200, 100}, clicks);
    // A push does not pick a first widget by itself; something has to be selected beforehand.
    Push(kRight);
    HoldSubmit(1);
    EXPECT_EQ(SelectedName(), "none");
    EXPECT_EQ(clicks, 0);
}

TEST_F(NavigationFixture, SelectionIsDrawnFromTheFirstKeyUntilThePointerPresses) {
    int clicks = 0;
    Button& play = MakeButton("Play", {0, 0}, {200, 100}, clicks);
    Button& settings = MakeButton("Settings", {0, -300}, {200, 100}, clicks);
    const Image& playLook = *play.GetComponent<Image>();
    const Image& settingsLook = *settings.GetComponent<Image>();

    // A screen selects its first widget for the keys; a finger sees it as it is.
    play.Select();
    Frame();
    EXPECT_FALSE(events.ShowsSelection());
    EXPECT_EQ(playLook.Tint(), play.colors.normalColor);

    // The first key both moves the selection and switches its drawing on, so Settings is tinted at
    // once.
    Push(kDown);
    EXPECT_EQ(SelectedName(), "Settings");
    EXPECT_EQ(settingsLook.Tint(), settings.colors.selectedColor);
    EXPECT_EQ(playLook.Tint(), play.colors.normalColor);

    // A press elsewhere deselects; a press on the selected widget keeps it, undrawn.
    Push(kUp);
    Tap({400, 400});
    EXPECT_EQ(SelectedName(), "none");
    play.Select();
    // Submit switches the drawing on again just as a direction does.
    HoldSubmit(1);
    EXPECT_EQ(playLook.Tint(), play.colors.selectedColor);
    Tap(kCentre);
    EXPECT_EQ(SelectedName(), "Play");
    EXPECT_FALSE(events.ShowsSelection());
    EXPECT_EQ(playLook.Tint(), play.colors.normalColor);
}

TEST_F(NavigationFixture, SelectionCanBeSetClearedAndLosesItsTarget) {
    int clicks = 0;
    Button& play = MakeButton("Play", {0, 0}, {200, 100}, clicks);
    Image& image = *play.GetComponent<Image>();
    // Select takes no event system, so the checks depend on the current one being the fixture's.
    ASSERT_EQ(EventSystem::Current(), &events);

    play.Select();
    Push(kDown);  // nothing below: the selection stays, and is now drawn
    EXPECT_TRUE(play.IsSelected());
    EXPECT_EQ(image.Tint(), play.colors.selectedColor);
    // Clearing the selection must also give the button its normal tint back, without waiting for a
    // frame.
    events.SetSelectedGameObject(nullptr);
    EXPECT_EQ(SelectedName(), "none");
    EXPECT_EQ(image.Tint(), play.colors.normalColor);

    events.SetSelectedGameObject(&play.GetGameObject());
    Destroy(play.GetGameObject());
    // The object is freed in this frame. The event system must drop it, or SelectedName would read
    // the name of a dead object.
    Frame();
    EXPECT_EQ(SelectedName(), "none");
}

}  // namespace
}  // namespace scurry
