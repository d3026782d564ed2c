/*
 * Checks which component a lookup by type returns, on one object and up or down a parent chain.
 * Each test builds its own World and fills its active scene, then compares the returned pointers
 * with the references that AddComponent gave, so it is the very instance that must match.
 */
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

namespace scurry {
namespace {

class Wheel : public Behaviour {
    SCURRY_COMPONENT(Wheel)
};

class Spoke final : public Behaviour {
    SCURRY_COMPONENT(Spoke)
};

// Final, but it does not name itself: it must not pass for a plain Wheel, nor a Wheel for it.
class BigWheel final : public Wheel {};

TEST(GameObjectTest, ComponentLookupsFindExactlyTheAskedType) {
    World world;
    GameObject& object = world.ActiveScene().CreateObject("bike");
    Wheel& wheel = object.AddComponent<Wheel>();
    BigWheel& big = object.AddComponent<BigWheel>();
    // Asked once while no Spoke exists, so a lookup that remembered the miss would fail after the
    // Spoke is added.
    EXPECT_EQ(object.GetComponent<Spoke>(), nullptr);
    Spoke& spoke = object.AddComponent<Spoke>();

    EXPECT_EQ(object.GetComponent<Spoke>(), &spoke);
    EXPECT_EQ(object.GetComponent<Wheel>(), &wheel);
    EXPECT_EQ(object.GetComponent<BigWheel>(), &big);
    EXPECT_EQ(object.GetComponents<Wheel>(), (std::vector<Wheel*>{&wheel, &big}));
    EXPECT_EQ(object.GetComponents<Behaviour>().size(), 3u);
    // Node is found like any component, yet it is not among the three Behaviours counted above.
    EXPECT_EQ(object.GetComponent<Node>(), &object.GetNode());
}

TEST(GameObjectTest, ChildrenAndParentsAreSearchedInOrder) {
    World world;
    Scene& scene = world.ActiveScene();
    GameObject& root = scene.CreateObject("root");
    GameObject& child = scene.CreateObject("child", &root.GetNode());
    GameObject& grandchild = scene.CreateObject("grandchild", &child.GetNode());
    Spoke& low = grandchild.AddComponent<Spoke>();
    Wheel& high = root.AddComponent<Wheel>();
    EXPECT_EQ(root.GetComponentInChildren<Spoke>(), &low);
    EXPECT_EQ(grandchild.GetComponentInParent<Wheel>(), &high);
    // The grandchild keeps its own active flag; it is skipped because an ancestor is off.
    child.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Spoke>(), nullptr) << "inactive objects are skipped";
    EXPECT_EQ(root.GetComponentInChildren<Spoke>(true), &low);
}

}  // namespace
}  // namespace scurry
