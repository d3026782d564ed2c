/*
 * Checks that a slider turns pointer positions and direct calls into a value, reports changes to
 * its listeners, and moves its fill and handle to match. The fixture builds one slider on a 1000
 * unit track and records each reported value in `heard`, so tests can check the number and order
 * of notifications as well as the final value. AtShare converts a share of the track into a pixel
 * for Press and Release. A second Press without a Release acts as a drag.
 */
#include "UiFixture.h"

#include "platform/core/Log.h"
#include "platform/ui/Slider.h"

#include <cmath>
#include <vector>

namespace scurry {
namespace {

// A 1000-unit track image centred on the screen (pixels 40 to 1040), with a fill and a handle.
class SliderFixture : public UiFixture {
  protected:
    // Declaration order matters: MakeSlider uses `track`, so `track` must come first. `heard` is
    // constructed after `slider`, so MakeSlider must not change the value once the listener is
    // added.
    RectTransform& track = MakeRect("Volume", {0, 0}, {1000, 40});
    Slider& slider = MakeSlider();
    std::vector<float> heard;

    // The track's left edge is pixel 540 - 500 = 40. Shares outside 0 to 1 give points beyond its
    // ends.
    static Vec2 AtShare(float share) { return {40 + 1000 * share, 960}; }

  private:
    Slider& MakeSlider() {
        track.GetGameObject().AddComponent<Image>();
        auto& made = track.GetGameObject().AddComponent<Slider>();
        made.fillRect = &MakeStretched("Fill", {0, 0});
        made.handleRect = &MakeStretched("Handle", {40, 0});
        made.onValueChanged.AddListener([this](float value) { heard.push_back(value); });
        return made;
    }

    // Anchors span the whole track, so sizeDelta is the extra size: none for the fill, and 40
    // units of width for the handle once the slider brings its horizontal anchors together.
    RectTransform& MakeStretched(const std::string& name, Vec2 sizeDelta) {
        RectTransform& rect = MakeRect(name, {0, 0}, sizeDelta, &track.GetNode());
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        return rect;
    }
};

TEST_F(SliderFixture, DraggingSetsTheValueAndCallsListenersOncePerChange) {
    Press(AtShare(0.25f));
    Press(AtShare(0.25f) + Vec2(0, 15));  // moves, but not along the track
    Press(AtShare(0.75f));
    Press(AtShare(1.3f));  // past the end
    // Both points past the end clamp to 1, so this one changes nothing and adds no fourth entry.
    Press(AtShare(1.5f));
    Release(AtShare(1.5f));
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_NEAR(heard[0], 0.25f, 1e-5f);
    EXPECT_NEAR(heard[1], 0.75f, 1e-5f);
    EXPECT_EQ(heard[2], 1);
    EXPECT_EQ(slider.Value(), 1);
}

TEST_F(SliderFixture, DragKeepsGoingOffTheSliderUntilRelease) {
    Press(AtShare(0.5f));
    // Far above the track, but the drag still owns the pointer and only the horizontal share
    // counts.
    Press(AtShare(0.2f) + Vec2(0, 500));
    Release(AtShare(0.2f) + Vec2(0, 500));
    EXPECT_NEAR(slider.Value(), 0.2f, 1e-5f);
}

TEST_F(SliderFixture, WholeNumbersRoundTheDraggedValue) {
    slider.SetMaxValue(10);
    slider.SetWholeNumbers(true);
    Press(AtShare(0.37f));
    // On a range of 0 to 10, 0.37 gives 3.7 and rounds to 4. The tie 2.5 goes to 2, where rounding
    // halves up would give 3.
    Press(AtShare(0.25f));  // 2.5 rounds to even
    Release(AtShare(0.25f));
    EXPECT_EQ(heard, (std::vector<float>{4, 2}));
}

TEST_F(SliderFixture, FillAndHandleFollowTheValue) {
    slider.SetValue(0.3f);
    EXPECT_EQ(slider.fillRect->AnchorMin(), Vec2(0, 0));
    EXPECT_EQ(slider.fillRect->AnchorMax(), Vec2(0.3f, 1));
    // Both handle anchors share the same x, so the handle keeps its own width and its centre moves
    // to 40 + 300 = 340. The fill instead stretches from 0 to 0.3 of the track, 300 pixels.
    EXPECT_EQ(slider.handleRect->AnchorMin(), Vec2(0.3f, 0));
    EXPECT_EQ(slider.handleRect->AnchorMax(), Vec2(0.3f, 1));
    EXPECT_NEAR(slider.handleRect->ScreenRect().Center().x, AtShare(0.3f).x, 1e-3f);
    EXPECT_NEAR(slider.fillRect->ScreenRect().size.x, 300, 1e-3f);
}

// A range, the value passed to SetValue, the value expected afterwards, and whether a listener
// should hear about it.
struct ValueCase {
    const char* name;
    float min, max;
    bool whole;
    float set;
    float value;
    bool heard;
};

class SliderValueTest : public SliderFixture, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(SliderValueTest, SetValueClampsRoundsAndNotifiesOnlyOnChange) {
    const ValueCase& c = GetParam();
    slider.SetMinValue(c.min);
    slider.SetMaxValue(c.max);
    slider.SetWholeNumbers(c.whole);
    // Changing the range can itself clamp the value and notify, so only what SetValue reports is
    // kept.
    heard.clear();
    slider.SetValue(c.set);
    EXPECT_FLOAT_EQ(slider.Value(), c.value);
    EXPECT_EQ(heard, c.heard ? std::vector<float>{c.value} : std::vector<float>{});
}

// With a raised minimum the value has already moved to 2, so setting 0 clamps to 2 again and stays
// silent. The backwards range shows that 0.25 is accepted between 1 and 0 when the limits are
// swapped.
INSTANTIATE_TEST_SUITE_P(
    Values, SliderValueTest,
    ::testing::Values(ValueCase{"InsideTheRange", 0, 1, false, 0.5f, 0.5f, true},
                      ValueCase{"AboveTheRange", 0, 1, false, 2, 1, true},
                      ValueCase{"BelowTheRangeAtTheMinimumAlready", 0, 1, false, -1, 0, false},
                      ValueCase{"TheSameValue", 0, 1, false, 0, 0, false},
                      ValueCase{"WholeNumbers", 0, 10, true, 6.4f, 6, true},
                      ValueCase{"BelowARaisedMinimum", 2, 5, false, 0, 2, false},
                      ValueCase{"BackwardsRange", 1, 0, false, 0.25f, 0.25f, true}),
    [](const ::testing::TestParamInfo<ValueCase>& testInfo) { return testInfo.param.name; });

TEST_F(SliderFixture, SettingTheSameValueAgainDoesNotNotify) {
    slider.SetValue(0.5f);
    slider.SetValue(0.5f);
    // Changes the value to 0.7 but leaves `heard` with its single entry from the first call.
    slider.SetValueWithoutNotify(0.7f);
    EXPECT_EQ(heard, (std::vector<float>{0.5f}));
    EXPECT_FLOAT_EQ(slider.Value(), 0.7f);
}

TEST_F(SliderFixture, NarrowingTheRangeClampsTheValueAndNotifies) {
    slider.SetValue(0.8f);
    // The value 0.8 no longer fits, and the forced change to 0.5 counts as a change like any
    // other.
    slider.SetMaxValue(0.5f);
    EXPECT_FLOAT_EQ(slider.Value(), 0.5f);
    EXPECT_EQ(heard, (std::vector<float>{0.8f, 0.5f}));
}

TEST_F(SliderFixture, NonInteractableSliderIgnoresThePointer) {
    slider.SetInteractable(false);
    Press(AtShare(0.5f));
    Press(AtShare(0.9f));
    Release(AtShare(0.9f));
    EXPECT_EQ(slider.Value(), 0);
    EXPECT_TRUE(heard.empty());
}

TEST_F(SliderFixture, NonFiniteValueIsRefused) {
    slider.SetValue(0.4f);
    LogCapture log;
    slider.SetValue(NAN);
    slider.SetMaxValue(INFINITY);
    EXPECT_FLOAT_EQ(slider.Value(), 0.4f);
    EXPECT_FLOAT_EQ(slider.MaxValue(), 1);
    EXPECT_TRUE(log.Contains("Slider on 'Volume': value is not a finite number; ignored"));
    // The one entry comes from setting 0.4; neither refused call notified.
    EXPECT_EQ(heard.size(), 1u);
}

}  // namespace
}  // namespace scurry
