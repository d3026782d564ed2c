/*
 * Checks the state that widgets hand to drawing: the filled part of an image, the tinted colour,
 * and the colour and alpha setters. Values outside 0 to 1 are clamped, while non-finite ones are
 * refused with a log message and leave the old value in place. The colour tests are typed, so the
 * same checks run on Image, Text and WorldText.
 */
#include "UiFixture.h"

#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "platform/ui/WorldText.h"

#include <cmath>

namespace scurry {
namespace {

struct FillCase {
    // The amount passed in; the other field is what must be stored and drawn.
    float set;
    float shown;
};

class FillAmountTest : public UiFixture, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillAmountTest, FillAmountIsClampedToUnitRange) {
    Image& bar = MakeImage("Bar", {0, 0}, {200, 40});
    bar.SetFillAmount(GetParam().set);
    EXPECT_FLOAT_EQ(bar.FillAmount(), GetParam().shown);
    // The drawn width follows the clamped amount: 1.5 shows all 200 units, -0.2 shows none.
    EXPECT_FLOAT_EQ(bar.FilledLocalRect().size.x, 200 * GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Amounts, FillAmountTest,
                         ::testing::Values(FillCase{0.25f, 0.25f}, FillCase{1.5f, 1},
                                           FillCase{-0.2f, 0}, FillCase{0, 0}, FillCase{1, 1}));

TEST_F(UiFixture, FillGrowsFromTheLeftEdge) {
    Image& bar = MakeImage("Bar", {0, 0}, {200, 40});
    bar.SetFillAmount(0.25f);
    const Rect shown = bar.FilledLocalRect();
    // The lower corner stays where the full rectangle has it, so only the right edge moves: a
    // quarter of 200 is 50, at full height.
    EXPECT_EQ(shown.min, bar.GetRectTransform()->LocalRect().min);
    EXPECT_EQ(shown.size, Vec2(50, 40));
}

TEST_F(UiFixture, NonFiniteFillAmountIsRefused) {
    Image& bar = MakeImage("Bar", {0, 0}, {200, 40});
    bar.SetFillAmount(0.5f);
    LogCapture log;
    // NaN fails every ordered comparison, so clamping by comparison cannot be relied on to catch
    // it.
    bar.SetFillAmount(NAN);
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.5f);
    EXPECT_TRUE(log.Contains("Image on 'Bar': fill amount is not a finite number; ignored"));
}

TEST_F(UiFixture, DrawColorIsColorTimesTint) {
    Image& image = MakeImage("Icon", {0, 0}, {10, 10});
    image.SetColor({1, 0.5f, 0.2f, 0.8f});
    image.SetTint({0.5f, 0.5f, 1, 0.5f});
    // Multiplied channel by channel, alpha included: 0.8 * 0.5 = 0.4.
    const Rgba shown = image.DrawColor();
    EXPECT_FLOAT_EQ(shown.r, 0.5f);
    EXPECT_FLOAT_EQ(shown.g, 0.25f);
    EXPECT_FLOAT_EQ(shown.b, 0.2f);
    EXPECT_FLOAT_EQ(shown.a, 0.4f);
}

// Every coloured widget fades through the same getter and setter.
template <class T>
class ColoredWidgetTest : public UiFixture {
  protected:
    T& Make() {
        GameObject& object = MakeRect("Widget", {0, 0}, {10, 10}).GetGameObject();
        return object.template AddComponent<T>();
    }
};

using ColoredWidgets = ::testing::Types<Image, Text, WorldText>;
TYPED_TEST_SUITE(ColoredWidgetTest, ColoredWidgets);

TYPED_TEST(ColoredWidgetTest, SetAlphaKeepsRedGreenAndBlue) {
    // The base class depends on the type parameter, so its members are only found through this.
    auto& widget = this->Make();
    widget.SetColor({0.2f, 0.4f, 0.6f, 1});
    widget.SetAlpha(0.25f);
    EXPECT_EQ(widget.Color(), (Rgba{0.2f, 0.4f, 0.6f, 0.25f}));
    EXPECT_FLOAT_EQ(widget.Alpha(), 0.25f);
}

TYPED_TEST(ColoredWidgetTest, ColorChannelsAreClampedToUnitRange) {
    auto& widget = this->Make();
    // An overshooting ease can push a fade past its end.
    widget.SetColor({1.5f, -0.5f, 0.5f, 1.1f});
    EXPECT_EQ(widget.Color(), (Rgba{1, 0, 0.5f, 1}));
}

TYPED_TEST(ColoredWidgetTest, NonFiniteColorIsRefused) {
    auto& widget = this->Make();
    widget.SetColor({0.1f, 0.2f, 0.3f, 0.4f});
    LogCapture log;
    // One bad channel refuses the whole colour, so red, green and blue stay as well as the old
    // alpha.
    widget.SetAlpha(NAN);
    EXPECT_EQ(widget.Color(), (Rgba{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_TRUE(log.Contains("colour has a channel that is not a finite number"));
}

}  // namespace
}  // namespace scurry
