#include "UiFixture.h"

#include "platform/core/Template.h"

#include <vector>

namespace scurry {
namespace {

// The fixture's own canvas is the first root, so the scene order of the canvases made here
// follows it.
class RootCanvasTest : public UiFixture {
  protected:
    Canvas& CanvasOn(const std::string& name, Node* parent = nullptr, int sortingOrder = 0) {
        Canvas& made = scene.CreateObject(name, parent).AddComponent<Canvas>();
        made.sortingOrder = sortingOrder;
        return made;
    }
    std::vector<Canvas*> Roots() const { return Canvas::RootCanvases(scene); }
};

TEST_F(RootCanvasTest, TiesKeepTheOrderOfAWalkOverTheSceneNotTheOrderOfMaking) {
    GameObject& early = scene.CreateObject("Early holder");
    Canvas& late = CanvasOn("Late");
    // Made after "Late" but found before it: its holder is the earlier root.
    Canvas& underEarly = CanvasOn("Under early", &early.GetNode());
    Canvas& front = CanvasOn("Front", nullptr, 1);
    Canvas& back = CanvasOn("Back", nullptr, -1);
    EXPECT_EQ(Roots(), (std::vector<Canvas*>{&back, &canvas, &underEarly, &late, &front}));
}

TEST_F(RootCanvasTest, SiblingsComeInTheirParentsOrderAfterAReorderingReparent) {
    GameObject& holder = scene.CreateObject("Holder");
    Canvas& first = CanvasOn("First", &holder.GetNode());
    Canvas& second = CanvasOn("Second", &holder.GetNode());
    first.GetNode().SetParent(nullptr);
    first.GetNode().SetParent(&holder.GetNode());  // now the holder's last child
    EXPECT_EQ(Roots(), (std::vector<Canvas*>{&canvas, &second, &first}));
}

TEST_F(RootCanvasTest, NestedHiddenDisabledTemplateAndOtherWorldsCanvasesAreLeftOut) {
    CanvasOn("Nested", &canvasObject.GetNode());
    CanvasOn("Hidden").GetGameObject().SetActive(false);
    CanvasOn("Disabled").SetEnabled(false);
    Template kept("Kept");
    kept.Root().AddComponent<Canvas>();
    World other;
    other.ActiveScene().CreateObject("Elsewhere").AddComponent<Canvas>();
    EXPECT_EQ(Roots(), (std::vector<Canvas*>{&canvas}));
}

TEST_F(RootCanvasTest, ADestroyedCanvasLeavesTheListWithItsObject) {
    Canvas& gone = CanvasOn("Gone");
    Destroy(gone.GetGameObject());
    EXPECT_EQ(Roots(), (std::vector<Canvas*>{&canvas, &gone}));  // alive until the frame ends
    Frame();
    EXPECT_EQ(Roots(), (std::vector<Canvas*>{&canvas}));
}

}  // namespace
}  // namespace scurry
