/*
 * Checks how rects are laid out from canvas scale, anchors, pivot, size and anchored position, and
 * how the result reaches the node's position in pixels. Canvas units times the canvas scale factor
 * give pixels, so most expected values are worked out in units first and then scaled. The
 * parameterised suites cover the scale rule and plain layouts; the single tests cover nesting,
 * rotation, moves made through the node, refused input and changes that must arrive at the next
 * frame. Tests that change canvas fields directly call Frame() before they read node positions,
 * while ResizeScreen already runs one.
 */
#include "UiFixture.h"

#include "platform/core/Log.h"
#include "platform/core/Template.h"

#include <cmath>

namespace scurry {
namespace {

// In units or pixels. Coordinates here go up to a few thousand, where neighbouring floats lie
// about 0.0002 apart, so this leaves room for a few roundings but not for a real layout error.
constexpr float kTolerance = 1e-3f;

// Compares the lower corner and the size, not two corners, because Rect stores min and size.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.min.x, expected.min.x, kTolerance);
    EXPECT_NEAR(actual.min.y, expected.min.y, kTolerance);
    EXPECT_NEAR(actual.size.x, expected.size.x, kTolerance);
    EXPECT_NEAR(actual.size.y, expected.size.y, kTolerance);
}

// A screen in pixels, the blend between width (match 0) and height (match 1), and the scale factor
// expected from them against the 1080 × 1920 reference.
struct ScaleCase {
    const char* name;
    Vec2 screen;
    float match;
    float scale;
};

class CanvasScaleTest : public UiFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaleTest, ScaleFollowsTheMatchRule) {
    const ScaleCase& c = GetParam();
    canvas.matchWidthOrHeight = c.match;
    // Runs a frame after the match value is set, so both inputs of the scale are in place before
    // it is read.
    ResizeScreen(c.screen);
    EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-5f);
    // Canvas size is the screen measured in units: a 1080 pixel wide screen at scale 0.75 is 1440
    // units wide.
    EXPECT_NEAR(canvas.Size().x, c.screen.x / c.scale, kTolerance);
    EXPECT_NEAR(canvas.Size().y, c.screen.y / c.scale, kTolerance);
}

// The blend is geometric, not a plain average. The square screen has ratios 1080/1080 = 1 and
// 1080/1920 = 0.5625, and the root of their product is 0.75, where an average would give 0.78. The
// wide screen has ratios 2 and 1, giving √2 at match 0.5, 2 at match 0 and 1 at match 1.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScaleTest,
    ::testing::Values(ScaleCase{"Reference", {1080, 1920}, 0.5f, 1},
                      ScaleCase{"HalfSize", {540, 960}, 0.5f, 0.5f},
                      ScaleCase{"SquareBlendsBoth", {1080, 1080}, 0.5f, 0.75f},
                      ScaleCase{"WideBlendsBoth", {2160, 1920}, 0.5f, std::sqrt(2.0f)},
                      ScaleCase{"WideMatchingWidth", {2160, 1920}, 0, 2},
                      ScaleCase{"WideMatchingHeight", {2160, 1920}, 1, 1}),
    [](const ::testing::TestParamInfo<ScaleCase>& testInfo) { return testInfo.param.name; });

// Inputs of one layout and its two expected results: canvasRect in canvas units and screenRect in
// pixels, each as a lower corner followed by a size.
struct LayoutCase {
    const char* name;
    Vec2 screen;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect canvasRect;
    Rect screenRect;
};

class RectLayoutTest : public UiFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayoutTest, RectFollowsAnchorsPivotAndScreen) {
    const LayoutCase& c = GetParam();
    ResizeScreen(c.screen);
    // Position and size start at zero, since the setters below replace them. No frame runs after
    // those setters, so the rects and the node position must be current when read.
    RectTransform& rect = MakeRect("Panel", {0, 0}, {0, 0});
    rect.SetAnchorMin(c.anchorMin);
    rect.SetAnchorMax(c.anchorMax);
    rect.SetPivot(c.pivot);
    rect.SetSizeDelta(c.sizeDelta);
    rect.SetAnchoredPosition(c.anchoredPosition);
    ExpectRect(rect.CanvasRect(), c.canvasRect);
    ExpectRect(rect.ScreenRect(), c.screenRect);
    // The node sits on the pivot, in pixels.
    const Vec2 pivotPixels = c.screenRect.min + c.pivot * c.screenRect.size;
    EXPECT_NEAR(rect.GetNode().Position().x, pivotPixels.x, kTolerance);
    EXPECT_NEAR(rect.GetNode().Position().y, pivotPixels.y, kTolerance);
}

// For the first case the anchor is at (540, 960), the pivot lands at (640, 760), and half the size
// taken off gives (540, 710). With anchors apart, sizeDelta is added to the distance between them:
// the square screen is 1440 units wide at scale 0.75, so the width is 1440 - 40 = 1400 units or
// 1050 pixels. Along the bottom, 1080 - 100 = 980 units centred on x = 540 start at 50, and scale
// 2 doubles everything.
INSTANTIATE_TEST_SUITE_P(Layouts, RectLayoutTest,
                         ::testing::Values(LayoutCase{"CentredAtReferenceSize",
                                                      {1080, 1920},
                                                      {.5f, .5f},
                                                      {.5f, .5f},
                                                      {.5f, .5f},
                                                      {100, -200},
                                                      {200, 100},
                                                      {{540, 710}, {200, 100}},
                                                      {{540, 710}, {200, 100}}},
                                           LayoutCase{"CentredAtHalfSize",
                                                      {540, 960},
                                                      {.5f, .5f},
                                                      {.5f, .5f},
                                                      {.5f, .5f},
                                                      {100, -200},
                                                      {200, 100},
                                                      {{540, 710}, {200, 100}},
                                                      {{270, 355}, {100, 50}}},
                                           LayoutCase{"StretchedWithInsetOnSquareScreen",
                                                      {1080, 1080},
                                                      {0, 0},
                                                      {1, 1},
                                                      {.5f, .5f},
                                                      {0, 0},
                                                      {-40, -40},
                                                      {{20, 20}, {1400, 1400}},
                                                      {{15, 15}, {1050, 1050}}},
                                           LayoutCase{"CornerPivotAnchoredTopRight",
                                                      {1080, 1920},
                                                      {1, 1},
                                                      {1, 1},
                                                      {0, 0},
                                                      {-300, -150},
                                                      {300, 150},
                                                      {{780, 1770}, {300, 150}},
                                                      {{780, 1770}, {300, 150}}},
                                           LayoutCase{"CornerPivotAnchoredTopRightAtHalfSize",
                                                      {540, 960},
                                                      {1, 1},
                                                      {1, 1},
                                                      {0, 0},
                                                      {-300, -150},
                                                      {300, 150},
                                                      {{780, 1770}, {300, 150}},
                                                      {{390, 885}, {150, 75}}},
                                           LayoutCase{"StretchedAlongBottomAtDoubleSize",
                                                      {2160, 3840},
                                                      {0, 0},
                                                      {1, 0},
                                                      {.5f, 0},
                                                      {0, 50},
                                                      {-100, 80},
                                                      {{50, 50}, {980, 80}},
                                                      {{100, 100}, {1960, 160}}}),
                         [](const ::testing::TestParamInfo<LayoutCase>& testInfo) {
                             return testInfo.param.name;
                         });

// LeftHalf covers x 0 to 540 over the full height. The badge hangs its right middle on the
// parent's right middle, (540, 960), so its corner is (540 - 100, 960 - 50) = (440, 910).
// Anchoring to the canvas instead would put it at x = 980. Half the screen size halves every
// number.
TEST_F(UiFixture, ChildAnchorsToItsParentsRectAtAnyScreenSize) {
    RectTransform& leftHalf = MakeRect("LeftHalf", {0, 0}, {0, 0});
    leftHalf.SetAnchorMin({0, 0});
    leftHalf.SetAnchorMax({0.5f, 1});
    leftHalf.SetPivot({0, 0});
    RectTransform& badge = MakeRect("Badge", {0, 0}, {100, 100}, &leftHalf.GetNode());
    badge.SetAnchorMin({1, 0.5f});
    badge.SetAnchorMax({1, 0.5f});
    badge.SetPivot({1, 0.5f});
    ExpectRect(badge.ScreenRect(), {{440, 910}, {100, 100}});
    ResizeScreen({540, 960});
    ExpectRect(badge.ScreenRect(), {{220, 455}, {50, 50}});
}

TEST_F(UiFixture, NodeRotationAndScaleApplyAroundThePivot) {
    RectTransform& rect = MakeRect("Bar", {0, 0}, {200, 100});
    // The anchored position stays zero, so the pivot, now the lower left corner, stays at the
    // canvas centre and the rect extends right and up from it.
    rect.SetPivot({0, 0});
    rect.GetNode().SetLocalEulerAngles({0, 0, 90});
    // A quarter turn anticlockwise sends the 200 long side up and the 100 side left: x runs from
    // 540 - 100 to 540, y from 960 to 1160. ScreenRect gives the bounds of the turned shape.
    ExpectRect(rect.ScreenRect(), {{440, 960}, {100, 200}});
    rect.GetNode().SetLocalEulerAngles({0, 0, 0});
    rect.GetNode().SetLocalScale({2, 0.5f, 1});
    ExpectRect(rect.ScreenRect(), {{540, 960}, {400, 50}});
    // The layout size is the unscaled one.
    EXPECT_EQ(rect.Size(), Vec2(200, 100));
}

TEST_F(UiFixture, ScreenResizeKeepsAnchoredPositionAndMovesTheNode) {
    RectTransform& rect = MakeRect("RightEdge", {0, 0}, {50, 50});
    rect.SetAnchorMin({1, 0.5f});
    rect.SetAnchorMax({1, 0.5f});
    rect.SetAnchoredPosition({-100, 0});
    EXPECT_NEAR(rect.GetNode().Position().x, 980, kTolerance);
    ResizeScreen({2160, 1920});
    const float scale = canvas.ScaleFactor();
    // The anchor is the right screen edge, now at pixel 2160, and the offset of 100 units grows
    // with the scale. The scale is read from the canvas so this test does not depend on the match
    // setting.
    EXPECT_NEAR(rect.GetNode().Position().x, 2160 - 100 * scale, kTolerance);
    EXPECT_EQ(rect.AnchoredPosition(), Vec2(-100, 0));
}

TEST_F(UiFixture, MovingTheNodeInPixelsMovesTheAnchoredPosition) {
    RectTransform& rect = MakeRect("Hand", {100, -200}, {50, 50});
    // Lets layout place the node first, so the move below starts from a settled position.
    Frame();
    EXPECT_NEAR(rect.GetNode().Position().x, 640, kTolerance);
    EXPECT_NEAR(rect.GetNode().Position().y, 760, kTolerance);

    // Writing the node goes backwards through the layout: pixel (700, 1000) less the anchor (540,
    // 960) is (160, 40) units at scale 1.
    rect.GetNode().SetPosition({700, 1000, 0});
    EXPECT_NEAR(rect.AnchoredPosition().x, 160, kTolerance);
    EXPECT_NEAR(rect.AnchoredPosition().y, 40, kTolerance);
    // Another frame must not pull the node back to where the old anchored position had put it.
    Frame();
    EXPECT_NEAR(rect.GetNode().Position().x, 700, kTolerance);
    EXPECT_NEAR(rect.ScreenRect().Center().y, 1000, kTolerance);
}

// Turned by 45 degrees, the square reaches 50 × √2, about 70.7 pixels, along each axis. The point
// 60 to the right is inside the turned shape but outside the unturned one; (45, 45) is the other
// way round, so a test that ignored rotation would fail both checks.
TEST_F(UiFixture, ContainsOnlyPointsInsideTheTurnedShape) {
    RectTransform& rect = MakeRect("Diamond", {0, 0}, {100, 100});
    rect.GetNode().SetLocalEulerAngles({0, 0, 45});
    EXPECT_TRUE(rect.ContainsScreenPoint(kCentre + Vec2(60, 0)));
    // Inside the bounds of the turned square, outside the square itself.
    EXPECT_FALSE(rect.ContainsScreenPoint(kCentre + Vec2(45, 45)));
}

TEST_F(UiFixture, RectWithNoAreaOnScreenContainsNothing) {
    RectTransform& flat = MakeRect("Flat", {0, 0}, {100, 100});
    flat.GetNode().SetLocalScale({0, 0, 0});
    RectTransform& edgeOn = MakeRect("EdgeOn", {0, 0}, {100, 100});
    // Turned about the vertical axis, the rect is seen from the side and has no width on screen
    // although its scale is still 1.
    edgeOn.GetNode().SetLocalEulerAngles({0, 90, 0});
    EXPECT_FALSE(flat.ContainsScreenPoint(kCentre));
    // With zero area there is no way to map a pixel back into the rect, so the result is empty
    // instead of a division by zero.
    EXPECT_FALSE(flat.ScreenPointToNormalized(kCentre).has_value());
    EXPECT_FALSE(edgeOn.ContainsScreenPoint(kCentre));
}

TEST_F(UiFixture, NonFiniteLayoutValuesAreRefused) {
    RectTransform& rect = MakeRect("Panel", {10, 20}, {100, 100});
    LogCapture log;
    rect.SetAnchoredPosition({NAN, 0});
    // One infinite component refuses the whole vector, so the finite 1 is not taken over either.
    rect.SetSizeDelta({INFINITY, 1});
    EXPECT_EQ(rect.AnchoredPosition(), Vec2(10, 20));
    EXPECT_EQ(rect.SizeDelta(), Vec2(100, 100));
    EXPECT_TRUE(log.Contains("RectTransform on 'Panel': anchoredPosition is not a finite number"));
    // One line for each refused setter.
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(UiFixture, NonPositiveScreenSizeFallsBackToTheReferenceResolution) {
    LogCapture log;
    // Set directly, without a frame: the canvas reads the screen size when asked. Two queries
    // follow, yet the message is expected once.
    world.screenWidth = 0;
    EXPECT_EQ(canvas.ScreenSize(), Vec2(1080, 1920));
    EXPECT_EQ(canvas.ScaleFactor(), 1);
    EXPECT_EQ(log.Count("the screen size is not positive, reference resolution used"), 1);
}

TEST_F(UiFixture, BadReferenceResolutionFallsBackToScaleOneAndSaysSoOnce) {
    LogCapture log;
    canvas.referenceResolution = {0, 1920};
    EXPECT_EQ(canvas.ScaleFactor(), 1);
    // The repeated query is what shows that the message is not logged on each call.
    EXPECT_EQ(canvas.ScaleFactor(), 1);
    EXPECT_EQ(log.Count("reference resolution must be positive"), 1);
}

// Layout is redone only when something it depends on changes: each of these must still reach the
// nodes by the next frame.
TEST_F(UiFixture, NewReferenceResolutionReachesTheNodesAtTheNextFrame) {
    RectTransform& rect = MakeRect("Badge", {100, 0}, {50, 50});
    // Settles the layout at scale 1 first, so the new resolution is the only reason left to lay
    // out again.
    Frame();
    EXPECT_NEAR(rect.GetNode().Position().x, 640, kTolerance);
    canvas.referenceResolution = {540, 960};
    Frame();
    EXPECT_NEAR(canvas.ScaleFactor(), 2, 1e-5f);
    // The screen is twice the new reference in both directions, so the scale is 2: the centre 540
    // plus 200 pixels of offset gives 740.
    EXPECT_NEAR(rect.GetNode().Position().x, 540 + 100 * 2, kTolerance);
}

TEST_F(UiFixture, NewMatchWidthOrHeightReachesTheNodesAtTheNextFrame) {
    ResizeScreen({2160, 1920});
    RectTransform& rect = MakeRect("Badge", {100, 0}, {50, 50});
    Frame();
    canvas.matchWidthOrHeight = 0;
    Frame();
    EXPECT_NEAR(canvas.ScaleFactor(), 2, 1e-5f);
    // Matching width alone gives 2160/1080 = 2, so the badge sits at 1080 + 200 = 1280.
    EXPECT_NEAR(rect.GetNode().Position().x, 1080 + 100 * 2, kTolerance);
}

TEST_F(UiFixture, WidgetInstantiatedLaterIsLaidOutAtTheNextFrame) {
    Frame();
    Template original("Corner");
    auto& layout = original.Root().AddComponent<RectTransform>();
    layout.SetAnchorMin({1, 1});
    layout.SetAnchorMax({1, 1});
    layout.SetAnchoredPosition({-40, -60});
    // Runs a frame while only the template exists, so the copy made next joins a canvas whose
    // layout is already settled and must still be noticed.
    Frame();
    GameObject& copy = scene.Instantiate(original, &canvasObject.GetNode());
    Frame();
    EXPECT_NEAR(copy.GetNode().Position().x, 1080 - 40, kTolerance);
    EXPECT_NEAR(copy.GetNode().Position().y, 1920 - 60, kTolerance);
}

}  // namespace
}  // namespace scurry
