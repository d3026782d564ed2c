/*
 * Checks that a widget built in a template keeps its settings when it is instantiated into a
 * scene, and that references between its parts lead to the copy's own parts. The test fills in a
 * slider root with a handle child, instantiates it under the fixture's canvas and reads the copy's
 * components one by one.
 */
#include "UiFixture.h"

#include "platform/core/Template.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace scurry {
namespace {

TEST_F(UiFixture, InstantiatedWidgetKeepsItsFieldsAndPointsAtItsOwnParts) {
    Template original("VolumeSlider");
    GameObject& root = original.Root();
    auto& rootRect = root.AddComponent<RectTransform>();
    rootRect.SetSizeDelta({600, 40});
    rootRect.SetAnchoredPosition({0, -300});
    auto& image = root.AddComponent<Image>();
    image.sprite = "slider_track";
    image.SetFillAmount(0.5f);
    image.SetColor({1, 0, 0, 0.5f});
    auto& slider = root.AddComponent<Slider>();
    slider.colors.pressedColor = {0, 1, 0, 1};
    GameObject& handle = original.CreateObject("Handle", root.GetNode());
    auto& handleRect = handle.AddComponent<RectTransform>();
    auto& label = handle.AddComponent<Text>();
    label.text = "Volume";
    label.horizontalAlignment = HorizontalAlignment::Left;
    slider.handleRect = &handleRect;
    // The range has to grow before the value is set: a slider starts with a maximum of 1, which
    // would clamp 4 to 1.
    slider.SetMaxValue(10);
    slider.SetWholeNumbers(true);
    slider.SetValue(4);

    GameObject& copy = scene.Instantiate(original, &canvasObject.GetNode());
    const RectTransform& copyRect = *copy.GetComponent<RectTransform>();
    EXPECT_EQ(copyRect.AnchoredPosition(), Vec2(0, -300));
    EXPECT_EQ(copyRect.SizeDelta(), Vec2(600, 40));
    const Image& copyImage = *copy.GetComponent<Image>();
    EXPECT_EQ(copyImage.sprite, "slider_track");
    EXPECT_FLOAT_EQ(copyImage.FillAmount(), 0.5f);
    EXPECT_EQ(copyImage.Color(), (Rgba{1, 0, 0, 0.5f}));
    const Slider& copySlider = *copy.GetComponent<Slider>();
    EXPECT_EQ(copySlider.MaxValue(), 10);
    EXPECT_TRUE(copySlider.WholeNumbers());
    EXPECT_EQ(copySlider.Value(), 4);
    EXPECT_EQ(copySlider.colors.pressedColor, (Rgba{0, 1, 0, 1}));
    const Text& copyLabel = *copy.GetNode().Child(0)->GetGameObject().GetComponent<Text>();
    EXPECT_EQ(copyLabel.text, "Volume");
    EXPECT_EQ(copyLabel.horizontalAlignment, HorizontalAlignment::Left);

    ASSERT_TRUE(copySlider.handleRect);
    // The copied handleRect must lead to the copy's child. If it still pointed into the template,
    // moving the copy's slider would move the template's handle.
    EXPECT_EQ(&copySlider.handleRect->GetGameObject(), &copy.GetNode().Child(0)->GetGameObject());
    // The value 4 on a range of 0 to 10 is share 0.4. The test sets no anchors on the handle
    // itself, so this comes from the slider.
    EXPECT_EQ(copySlider.handleRect->AnchorMin(), Vec2(0.4f, 0));
    // The canvas centre 960 less the anchored offset of 300, at scale 1.
    EXPECT_NEAR(copyRect.ScreenRect().Center().y, 660, 1e-3f);
}

}  // namespace
}  // namespace scurry
