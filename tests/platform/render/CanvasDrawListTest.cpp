/*
 * Lays out canvases in a scene, builds a frame and checks the UI items that come out of it. Layout
 * is in canvas units with y up from the bottom left; items are in pixels with y down from the top
 * left, scaled by the screen's size against 1080 × 1920. A turned item keeps its unturned rect and
 * carries its rotation and pivot separately, so the expected rects never grow with the angle. The
 * fixture's helpers build the node tree, and BuildUi reads it afresh, so a test can change a
 * component between two builds.
 */
#include "SceneRenderFixture.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <functional>
#include <ostream>

namespace scurry {
namespace {

// Compares within a hundredth of a pixel, with EXPECT on each side so that one failure shows every
// side that is off.
void ExpectRect(const UiRect& actual, const UiRect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-2f);
    EXPECT_NEAR(actual.y, expected.y, 1e-2f);
    EXPECT_NEAR(actual.width, expected.width, 1e-2f);
    EXPECT_NEAR(actual.height, expected.height, 1e-2f);
}

/// A 1080 × 1920 screen, so that at the canvas's reference resolution a canvas unit is a pixel.
class CanvasDrawListTest : public SceneRenderFixture {
  protected:
    void SetUp() override { SetScreen(1080, 1920); }

    // Changes only the world's size. BuildUi passes that same size to Build, so the layout and the
    // frame agree on the screen.
    void SetScreen(int width, int height) {
        world.screenWidth = width;
        world.screenHeight = height;
    }

    Canvas& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        auto& canvas = scene.CreateObject(name).AddComponent<Canvas>();
        canvas.sortingOrder = sortingOrder;
        return canvas;
    }

    // Both anchors sit on one point of the parent, so nothing stretches: the size delta is the
    // whole size, and the position is the offset from that anchor point to the rect's own pivot.
    // The defaults centre the rect on its parent.
    RectTransform& MakeRect(Node& parent, Vec2 position, Vec2 size, Vec2 anchor = {0.5f, 0.5f},
                            Vec2 pivot = {0.5f, 0.5f}) {
        auto& rect = scene.CreateObject("Rect", &parent).AddComponent<RectTransform>();
        rect.SetAnchorMin(anchor);
        rect.SetAnchorMax(anchor);
        rect.SetPivot(pivot);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return rect;
    }

    Image& MakeImage(Node& parent, Vec2 position, Vec2 size) {
        return MakeRect(parent, position, size).GetGameObject().AddComponent<Image>();
    }

    // The default height of 100 units is what the text scale test measures its rect against.
    Text& MakeText(Node& parent, const std::string& content, Vec2 size = {400, 100}) {
        auto& text = MakeRect(parent, {0, 0}, size).GetGameObject().AddComponent<Text>();
        text.text = content;
        return text;
    }

    /// The UI items of a frame, each of the expected kind.
    std::vector<UiItem> BuildUi() { return Build(world.screenWidth, world.screenHeight).ui; }
    // std::get throws when the item is of the other kind, so a wrong kind fails the test instead
    // of being misread.
    static const UiImage& AsImage(const UiItem& item) { return std::get<UiImage>(item); }
    static const UiText& AsText(const UiItem& item) { return std::get<UiText>(item); }
};

// A layout and the pixels it must give. In the bottom-left case the rect starts 200 units up and
// is 50 high, so its top is at 1920 − 200 − 50 = 1670. Its pivot, (0, 0) counted from the bottom
// left, becomes (0, 1) counted from the top left.
struct RectCase {
    const char* name;
    Vec2 screen;
    Vec2 anchor, pivot, position, size;
    UiRect rect;  // top-left origin, y down
    Vec2 pivotFromTopLeft;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the struct's
// raw bytes.
void PrintTo(const RectCase& c, std::ostream* out) {
    *out << c.name;
}

// Serves both TEST_P and TEST_F. The TEST_F cases run without a parameter, so they must not call
// GetParam.
class UiRectTest : public CanvasDrawListTest, public ::testing::WithParamInterface<RectCase> {};

TEST_P(UiRectTest, BottomLeftLayoutBecomesATopLeftRect) {
    const RectCase& c = GetParam();
    // Replaces the size chosen in SetUp, before any canvas exists.
    SetScreen(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    Canvas& canvas = MakeCanvas();
    MakeRect(canvas.GetNode(), c.position, c.size, c.anchor, c.pivot)
        .GetGameObject()
        .AddComponent<Image>();

    const std::vector<UiItem> ui = BuildUi();
    ASSERT_EQ(ui.size(), 1u);
    const UiImage& image = AsImage(ui[0]);
    ExpectRect(image.rect, c.rect);
    EXPECT_NEAR(image.pivot.x, c.pivotFromTopLeft.x, 1e-5f);
    EXPECT_NEAR(image.pivot.y, c.pivotFromTopLeft.y, 1e-5f);
    EXPECT_NEAR(image.rotation, 0, 1e-4f);
}

// The last two cases also trace by hand. Top right: the pivot lies at (1080 − 20, 1920 − 30) =
// (1060, 1890), so the left edge is 1060 − 100 = 960 and the top 1920 − 1890 = 30. Half-size
// screen: every unit is half a pixel, so the centre moves to 270 + 50 = 320, and a width of 100
// pixels puts the left edge at 270.
INSTANTIATE_TEST_SUITE_P(Layouts, UiRectTest,
                         ::testing::Values(RectCase{"BottomLeftCorner",
                                                    {1080, 1920},
                                                    {0, 0},
                                                    {0, 0},
                                                    {100, 200},
                                                    {300, 50},
                                                    {100, 1670, 300, 50},
                                                    {0, 1}},
                                           RectCase{"Centre",
                                                    {1080, 1920},
                                                    {0.5f, 0.5f},
                                                    {0.5f, 0.5f},
                                                    {0, 0},
                                                    {200, 100},
                                                    {440, 910, 200, 100},
                                                    {0.5f, 0.5f}},
                                           RectCase{"TopRightCorner",
                                                    {1080, 1920},
                                                    {1, 1},
                                                    {1, 1},
                                                    {-20, -30},
                                                    {100, 40},
                                                    {960, 30, 100, 40},
                                                    {1, 0}},
                                           RectCase{"HalfSizeScreen",
                                                    {540, 960},
                                                    {0.5f, 0.5f},
                                                    {0.5f, 0.5f},
                                                    {100, 0},
                                                    {200, 100},
                                                    {270, 455, 100, 50},
                                                    {0.5f, 0.5f}}),
                         [](const ::testing::TestParamInfo<RectCase>& testInfo) {
                             // The name becomes part of the test's name, so it has to be unique in
                             // the suite and made of letters, digits and underscores.
                             return testInfo.param.name;
                         });

TEST_F(UiRectTest, TurnedImageKeepsItsSizeAndTurnsAboutItsPivot) {
    Canvas& canvas = MakeCanvas();
    // Anchor and pivot are both the bottom-left corner, so the turn leaves that corner where it is
    // and the unturned rect has its top at 1920 − 100 = 1820.
    RectTransform& hand = MakeRect(canvas.GetNode(), {0, 0}, {200, 100}, {0, 0}, {0, 0});
    hand.GetNode().SetLocalEulerAngles({0, 0, 30});
    hand.GetGameObject().AddComponent<Image>();

    const std::vector<UiItem> ui = BuildUi();
    ASSERT_EQ(ui.size(), 1u);
    const UiImage& image = AsImage(ui[0]);
    EXPECT_NEAR(image.rotation, 30, 1e-3f);
    // The pivot, the bottom-left corner, stays in the screen's bottom-left corner.
    ExpectRect(image.rect, {0, 1820, 200, 100});
    EXPECT_NEAR(image.pivot.x, 0, 1e-5f);
    EXPECT_NEAR(image.pivot.y, 1, 1e-5f);
}

TEST_F(UiRectTest, ChildOfATurnedPanelSwingsAroundThePanel) {
    Canvas& canvas = MakeCanvas();
    RectTransform& panel = MakeRect(canvas.GetNode(), {0, 0}, {400, 400});
    panel.GetNode().SetLocalEulerAngles({0, 0, 90});
    // The child has no turn of its own; the 90° it reports comes from the panel.
    MakeRect(panel.GetNode(), {100, 0}, {50, 20}).GetGameObject().AddComponent<Image>();

    const std::vector<UiItem> ui = BuildUi();
    ASSERT_EQ(ui.size(), 1u);
    const UiImage& image = AsImage(ui[0]);
    EXPECT_NEAR(image.rotation, 90, 1e-3f);
    // 100 units right of the centre, turned a quarter: 100 pixels above the centre.
    ExpectRect(image.rect, {540 - 25, 960 - 100 - 10, 50, 20});
}

TEST_F(CanvasDrawListTest, ImageFillColourAndSpriteCarryOver) {
    Canvas& canvas = MakeCanvas();
    Image& bar = MakeImage(canvas.GetNode(), {0, 0}, {600, 40});
    bar.sprite = "panel_rounded";
    bar.SetFillAmount(0.25f);
    bar.SetColor({0.2f, 0.8f, 0.4f, 1});
    // Colour and tint multiply channel by channel: alpha is 1 × 0.5, and the other channels are
    // multiplied by 1. These products are exact in floating point, which lets the test compare for
    // equality.
    bar.SetTint({1, 1, 1, 0.5f});
    MakeImage(canvas.GetNode(), {0, 300}, {50, 50});

    const std::vector<UiItem> ui = BuildUi();
    ASSERT_EQ(ui.size(), 2u);
    const UiImage& image = AsImage(ui[0]);
    EXPECT_EQ(image.sprite, "panel_rounded");
    EXPECT_FLOAT_EQ(image.fillAmount, 0.25f);
    EXPECT_EQ(image.colour, (Rgba{0.2f, 0.8f, 0.4f, 0.5f}));
    // The test asks only that this sprite has corners of some size, leaving the number free to
    // change.
    EXPECT_GT(image.cornerSize, 0);
    // The second image was never given a sprite, and a plain one is drawn with "white".
    EXPECT_EQ(AsImage(ui[1]).sprite, "white");
}

TEST_F(CanvasDrawListTest, AnUnknownSpriteIsReportedOnceAndKept) {
    Canvas& canvas = MakeCanvas();
    MakeImage(canvas.GetNode(), {0, 0}, {50, 50}).sprite = "stra";
    // The capture starts before the first build so that it sees both; the second build must add no
    // further message.
    LogCapture log;
    BuildUi();
    const std::vector<UiItem> ui = BuildUi();
    ASSERT_EQ(ui.size(), 1u);
    EXPECT_EQ(AsImage(ui[0]).sprite, "stra");
    EXPECT_EQ(log.Count("no sprite named 'stra'"), 1);
}

TEST_F(CanvasDrawListTest, PreservedAspectFitsASquareAroundThePivot) {
    Canvas& canvas = MakeCanvas();
    Image& star = MakeImage(canvas.GetNode(), {0, 0}, {300, 100});
    // The square takes the shorter side, 100, and stays centred on the pivot: 540 − 50 = 490 and
    // 960 − 50 = 910.
    star.preserveAspect = true;
    const std::vector<UiItem> ui = BuildUi();
    ASSERT_EQ(ui.size(), 1u);
    ExpectRect(AsImage(ui[0]).rect, {490, 910, 100, 100});
}

// The expected pixel size is the font size of 48 times the screen's scale times the parent's
// scale. At 2160 × 3840 the screen scale is 2, giving 96; a parent scaled by 2 on the reference
// screen gives the same.
struct TextScaleCase {
    Vec2 screen;
    float parentScale;
    float pixelSize;
};

class TextScaleTest : public CanvasDrawListTest,
                      public ::testing::WithParamInterface<TextScaleCase> {};

TEST_P(TextScaleTest, TextSizeFollowsTheCanvasAndItsParents) {
    SetScreen(static_cast<int>(GetParam().screen.x), static_cast<int>(GetParam().screen.y));
    Canvas& canvas = MakeCanvas();
    RectTransform& banner = MakeRect(canvas.GetNode(), {0, 0}, {600, 200});
    banner.GetNode().SetLocalScale(Vec3(GetParam().parentScale));
    Text& text = MakeText(banner.GetNode(), "PERFECT!");
    text.fontSize = 48;

    const std::vector<UiItem> ui = BuildUi();
    ASSERT_EQ(ui.size(), 1u);
    const UiText& item = AsText(ui[0]);
    EXPECT_EQ(item.text, "PERFECT!");
    EXPECT_NEAR(item.pixelSize, GetParam().pixelSize, 1e-3f);
    // The rect must grow by the same factor as the letters: at 24 pixels the 100 units become 100
    // × 24 / 48 = 50.
    EXPECT_NEAR(item.rect.height, 100 * GetParam().pixelSize / 48, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Screens, TextScaleTest,
                         ::testing::Values(TextScaleCase{{1080, 1920}, 1, 48},
                                           TextScaleCase{{540, 960}, 1, 24},
                                           TextScaleCase{{2160, 3840}, 1, 96},
                                           TextScaleCase{{1080, 1920}, 2, 96}));

TEST_F(CanvasDrawListTest, TextKeepsItsColourAlignmentAndALegibilityAid) {
    Canvas& canvas = MakeCanvas();
    Text& text = MakeText(canvas.GetNode(), "Level 3");
    text.SetColor({1, 0.9f, 0.2f, 1});
    text.horizontalAlignment = HorizontalAlignment::Right;

    const std::vector<UiItem> ui = BuildUi();
    ASSERT_EQ(ui.size(), 1u);
    const UiText& item = AsText(ui[0]);
    EXPECT_EQ(item.colour, (Rgba{1, 0.9f, 0.2f, 1}));
    EXPECT_EQ(item.align, TextAlign::Right);
    // Either an outline or a visible shadow will do, so the style can change without breaking this
    // test.
    EXPECT_TRUE(item.style.outlineWidth > 0 || item.style.shadowColour.a > 0);
}

// The text's rect is 400 × 300 in the middle of the screen, so it spans 810 to 1110 downwards. Top
// and bottom alignment cut it to the text's lines of 40 pixels each: two lines at the top are 80
// high, and one line at the bottom starts at 1110 − 40 = 1070. Middle keeps the full rect.
struct VerticalCase {
    VerticalAlignment alignment;
    const char* text;
    UiRect rect;
};

class VerticalAlignmentTest : public CanvasDrawListTest,
                              public ::testing::WithParamInterface<VerticalCase> {};

TEST_P(VerticalAlignmentTest, TextBlockSitsAtTheTopMiddleOrBottom) {
    Canvas& canvas = MakeCanvas();
    Text& text = MakeText(canvas.GetNode(), GetParam().text, {400, 300});
    text.fontSize = 40;
    text.verticalAlignment = GetParam().alignment;

    const std::vector<UiItem> ui = BuildUi();
    ASSERT_EQ(ui.size(), 1u);
    const UiText& item = AsText(ui[0]);
    // After a cut the pivot may lie outside 0 to 1. One line at the top gives (960 − 810) / 40 =
    // 3.75, and one at the bottom (960 − 1070) / 40 = −2.75.
    ExpectRect(item.rect, GetParam().rect);
    // However the rect was cut, the text still turns about the same screen point.
    EXPECT_NEAR(item.rect.y + item.pivot.y * item.rect.height, 960, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(
    Alignments, VerticalAlignmentTest,
    ::testing::Values(VerticalCase{VerticalAlignment::Middle, "One", {340, 810, 400, 300}},
                      VerticalCase{VerticalAlignment::Top, "One", {340, 810, 400, 40}},
                      VerticalCase{VerticalAlignment::Top, "One\nTwo", {340, 810, 400, 80}},
                      VerticalCase{VerticalAlignment::Bottom, "One", {340, 1070, 400, 40}}));

// The canvases are created out of drawing order on purpose: "Back" is second but has the lowest
// order, while "Front" and "Later" tie at 5 and keep the order of their creation.
TEST_F(CanvasDrawListTest, CanvasesDrawInSortingOrderAndTiesKeepSceneOrder) {
    Canvas& front = MakeCanvas("Front", 5);
    Canvas& back = MakeCanvas("Back", -1);
    Canvas& later = MakeCanvas("Later", 5);
    Canvas& off = MakeCanvas("Off", 9);
    MakeImage(front.GetNode(), {0, 0}, {10, 10}).sprite = "star";
    MakeImage(back.GetNode(), {0, 0}, {10, 10}).sprite = "circle";
    MakeImage(later.GetNode(), {0, 0}, {10, 10}).sprite = "hand";
    MakeImage(off.GetNode(), {0, 0}, {10, 10}).sprite = "panel";
    // With order 9 this canvas would come last, so a fourth item would mean that a disabled canvas
    // is still drawn.
    off.SetEnabled(false);

    const std::vector<UiItem> ui = BuildUi();
    ASSERT_EQ(ui.size(), 3u);
    EXPECT_EQ(AsImage(ui[0]).sprite, "circle");
    EXPECT_EQ(AsImage(ui[1]).sprite, "star");
    EXPECT_EQ(AsImage(ui[2]).sprite, "hand");
}

// The order is depth first: the panel, its button and the button's label all come before the star,
// the panel's next sibling. Later items cover earlier ones, so a label must follow its button.
TEST_F(CanvasDrawListTest, ParentsDrawBeforeTheirChildren) {
    Canvas& canvas = MakeCanvas();
    Image& panel = MakeImage(canvas.GetNode(), {0, 0}, {800, 400});
    panel.sprite = "panel";
    Image& button = MakeImage(panel.GetNode(), {0, -100}, {300, 80});
    button.sprite = "panel_rounded";
    MakeText(button.GetNode(), "PLAY");
    MakeImage(canvas.GetNode(), {0, 600}, {50, 50}).sprite = "star";

    const std::vector<UiItem> ui = BuildUi();
    ASSERT_EQ(ui.size(), 4u);
    EXPECT_EQ(AsImage(ui[0]).sprite, "panel");
    EXPECT_EQ(AsImage(ui[1]).sprite, "panel_rounded");
    EXPECT_EQ(AsText(ui[2]).text, "PLAY");
    EXPECT_EQ(AsImage(ui[3]).sprite, "star");
}

// One way to make a visible image vanish, applied to the image after it has already been drawn
// once.
struct HiddenGraphicCase {
    const char* name;
    std::function<void(Image&)> hide;
};

void PrintTo(const HiddenGraphicCase& c, std::ostream* out) {
    *out << c.name;
}

class HiddenGraphicTest : public CanvasDrawListTest,
                          public ::testing::WithParamInterface<HiddenGraphicCase> {};

TEST_P(HiddenGraphicTest, IsLeftOut) {
    Canvas& canvas = MakeCanvas();
    Image& image = MakeImage(canvas.GetNode(), {0, 0}, {100, 100});
    // Proves that the image shows before it is hidden; otherwise an empty list afterwards would
    // say nothing about the hiding.
    ASSERT_EQ(BuildUi().size(), 1u);
    GetParam().hide(image);
    EXPECT_TRUE(BuildUi().empty());
}

// The cases reach the image at different levels: its own component, its object, its transform, its
// fill and alpha, and its parent. "CanvasInactive" relies on the image being a direct child of the
// canvas, since it switches off just the parent's object.
INSTANTIATE_TEST_SUITE_P(
    Cases, HiddenGraphicTest,
    ::testing::Values(
        HiddenGraphicCase{"Disabled", [](Image& i) { i.SetEnabled(false); }},
        HiddenGraphicCase{"Inactive", [](Image& i) { i.GetGameObject().SetActive(false); }},
        HiddenGraphicCase{"ScaledToNothing",
                          [](Image& i) {
                              i.GetNode().SetLocalScale({0, 0, 0});
                          }},
        HiddenGraphicCase{"Emptied", [](Image& i) { i.SetFillAmount(0); }},
        HiddenGraphicCase{"FadedOut", [](Image& i) { i.SetAlpha(0); }},
        HiddenGraphicCase{"CanvasInactive",
                          [](Image& i) { i.GetNode().Parent()->GetGameObject().SetActive(false); }},
        HiddenGraphicCase{"NoRectTransform",
                          [](Image& i) {
                              // The pointer can be followed because MakeImage put a RectTransform
                              // on the same object. The frame run after it lets the removal take
                              // effect before the list is built again.
                              Destroy(*i.GetRectTransform());
                              World::Current().Frame(1.0 / 60);
                          }}),
    [](const ::testing::TestParamInfo<HiddenGraphicCase>& testInfo) {
        return testInfo.param.name;
    });

}  // namespace
}  // namespace scurry
