/*
 * Checks which UI objects a pointer position hits and in what order. Each test builds images under
 * the fixture's canvas, then asks either through HitNames, which returns the raycast results as
 * names from front to back, or through the pointer state set on the EventSystem. No test runs a
 * frame between changing an object and asking again, so answers must follow the current state of
 * the scene. The parameterised suite at the end hides one image in different ways and expects no
 * hit each time.
 */
#include "UiFixture.h"

#include "platform/core/Log.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace scurry {
namespace {

// Fills only the position of the event data and keeps the order RaycastAll delivers, so a test can
// compare both the hits and their depth order in one vector.
std::vector<std::string> HitNames(EventSystem& events, Vec2 pixels) {
    PointerEventData data;
    data.position = pixels;
    std::vector<RaycastResult> results;
    events.RaycastAll(data, results);
    std::vector<std::string> names;
    for (const RaycastResult& result : results)
        names.push_back(result.gameObject->name);
    return names;
}

// All three images share the centre (540, 960), so only hierarchy decides the order. Back spans x
// 390 to 690 and Front 440 to 640, so the second point at x = 660 lies in Back alone.
TEST_F(UiFixture, RaycastListsLaterSiblingsAndDeeperChildrenFirst) {
    Image& back = MakeImage("Back", {0, 0}, {300, 300});
    MakeImage("BackChild", {0, 0}, {100, 100}, &back.GetNode());
    MakeImage("Front", {0, 0}, {200, 200});
    EXPECT_EQ(HitNames(events, kCentre), (std::vector<std::string>{"Front", "BackChild", "Back"}));
    EXPECT_EQ(HitNames(events, kCentre + Vec2(120, 0)), (std::vector<std::string>{"Back"}));
}

TEST_F(UiFixture, CanvasWithHigherSortingOrderIsInFront) {
    MakeImage("OnFirstCanvas", {0, 0}, {100, 100});
    GameObject& overlay = scene.CreateObject("Overlay");
    overlay.AddComponent<Canvas>().sortingOrder = 1;
    MakeImage("OnOverlay", {0, 0}, {100, 100}, &overlay.GetNode());
    EXPECT_EQ(HitNames(events, kCentre), (std::vector<std::string>{"OnOverlay", "OnFirstCanvas"}));
}

TEST_F(UiFixture, ImageThatIsNotARaycastTargetIsNotUnderThePointer) {
    Image& image = MakeImage("Decor", {0, 0}, {200, 200});
    image.raycastTarget = false;
    events.SetPointer({kCentre, false});
    EXPECT_FALSE(events.IsPointerOverGameObject());
    // The pointer is not set again here: the query must pick up the changed flag by itself.
    image.raycastTarget = true;
    EXPECT_TRUE(events.IsPointerOverGameObject());
}

TEST_F(UiFixture, TextLetsThePointerThroughUnlessAsked) {
    GameObject& label = MakeRect("Label", {0, 0}, {200, 200}).GetGameObject();
    Text& text = label.AddComponent<Text>();
    events.SetPointer({kCentre, false});
    EXPECT_FALSE(events.IsPointerOverGameObject());
    text.raycastTarget = true;
    EXPECT_TRUE(events.IsPointerOverGameObject());
}

TEST_F(UiFixture, PointerOverUiFollowsTheLatestPosition) {
    MakeImage("Button", {0, 0}, {200, 200});
    events.SetPointer({kCentre, true});
    EXPECT_TRUE(events.IsPointerOverGameObject());
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    // The pointer is still pressed while it leaves. x = 840 is past the button's right edge at
    // 640, so a press that began on the button must not keep it "over" the UI.
    events.SetPointer({kCentre + Vec2(300, 0), true});
    EXPECT_FALSE(events.IsPointerOverGameObject());
}

TEST_F(UiFixture, NonFinitePointerPositionIsRefused) {
    MakeImage("Button", {0, 0}, {200, 200});
    events.SetPointer({kCentre, false});
    LogCapture log;
    // One bad coordinate rejects the whole update: the earlier position stays and the pressed flag
    // of the refused call is dropped too.
    events.SetPointer({{NAN, 0}, true});
    EXPECT_EQ(events.Pointer().position, kCentre);
    EXPECT_FALSE(events.Pointer().pressed);
    EXPECT_TRUE(log.Contains("pointer position is not a finite number"));
}

// One way to hide the image. Each function receives the image, its parent and the canvas object,
// and changes just the one it needs.
struct HiddenCase {
    const char* name;
    std::function<void(Image& image, GameObject& parent, GameObject& canvas)> hide;
};

class HiddenGraphicTest : public UiFixture, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(HiddenGraphicTest, HiddenGraphicIsNotHit) {
    RectTransform& parent = MakeRect("Panel", {0, 0}, {400, 400});
    Image& image = MakeImage("Icon", {0, 0}, {200, 200}, &parent.GetNode());
    // Proves the image can be hit before it is hidden; without this the empty list below could
    // pass for the wrong reason. Panel has no graphic, so it is not listed.
    ASSERT_EQ(HitNames(events, kCentre), (std::vector<std::string>{"Icon"}));
    GetParam().hide(image, parent.GetGameObject(), canvasObject);
    EXPECT_TRUE(HitNames(events, kCentre).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, HiddenGraphicTest,
    ::testing::Values(
        HiddenCase{"ObjectInactive",
                   [](Image& i, GameObject&, GameObject&) { i.GetGameObject().SetActive(false); }},
        HiddenCase{"ParentInactive",
                   [](Image&, GameObject& p, GameObject&) { p.SetActive(false); }},
        HiddenCase{"CanvasInactive",
                   [](Image&, GameObject&, GameObject& c) { c.SetActive(false); }},
        HiddenCase{"ImageDisabled",
                   [](Image& i, GameObject&, GameObject&) { i.SetEnabled(false); }},
        HiddenCase{"ScaledToNothing",
                   [](Image& i, GameObject&, GameObject&) {
                       i.GetNode().SetLocalScale({0, 0, 0});
                   }},
        HiddenCase{"OutsideTheCanvas", [](Image& i, GameObject&,
                                          GameObject&) { i.GetNode().SetParent(nullptr, true); }}),
    [](const ::testing::TestParamInfo<HiddenCase>& testInfo) { return testInfo.param.name; });

}  // namespace
}  // namespace scurry
