/*
 * Checks how nodes turn Euler angles, parents and scales into world poses. The first tests fix the
 * rotation conventions with free functions; later ones build small trees in the fixture's scene,
 * set local or world values and read the result back against known numbers or the node's own
 * matrix. The last suite compares a chain that is read between moves with one that is not, so that
 * a stale kept value shows as a difference in bits.
 */
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

namespace scurry {
namespace {

constexpr float kTolerance = 1e-4f;

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Angles compare modulo 360.
void ExpectSameAngles(const Vec3& actual, const Vec3& expected) {
    for (int i = 0; i < 3; ++i) {
        // Takes the shorter way round: 359.995 against 0 gives d = 359.995 and 360 - d = 0.005,
        // which passes.
        float d = std::fmod(std::abs(actual[i] - expected[i]), 360.0f);
        EXPECT_LT(std::min(d, 360.0f - d), 1e-2f)
            << "axis " << i << ": " << actual[i] << " vs " << expected[i];
    }
}

class NodeTest : public ::testing::Test {
  protected:
    World world;
    Scene& scene = world.ActiveScene();
};

struct TurnCase {
    Vec3 euler;
    Vec3 input;
    Vec3 expected;
};

class QuarterTurnTest : public ::testing::TestWithParam<TurnCase> {};

TEST_P(QuarterTurnTest, QuarterTurnsFollowTheOrdinaryRotationMatrices) {
    const TurnCase& c = GetParam();
    ExpectNear(EulerToQuat(c.euler) * c.input, c.expected);
}

// With +90 about Y, x' = z * sin 90, so forward (0, 0, 1) becomes (1, 0, 0); about X, y' = -z *
// sin 90 gives (0, -1, 0); about Z, y' = x * sin 90 gives (0, 1, 0).
INSTANTIATE_TEST_SUITE_P(Axes, QuarterTurnTest,
                         ::testing::Values(TurnCase{{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
                                           TurnCase{{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},
                                           TurnCase{{0, 0, 90}, {1, 0, 0}, {0, 1, 0}}));

TEST(EulerTest, EulerOrderIsZThenXThenY) {
    Quat q = EulerToQuat({30, 40, 50});
    // The rightmost factor acts on a vector first: 50 about Z, then 30 about X, then 40 about Y.
    Quat expected =
        AngleAxis(40, WorldUp()) * AngleAxis(30, WorldRight()) * AngleAxis(50, WorldForward());
    EXPECT_NEAR(Angle(q, expected), 0.0f, 1e-2f);
}

TEST(EulerTest, EulerAnglesRoundTripAndReadBackInZeroTo360) {
    // Each pitch lies within 90 degrees either way, 300 counting as -60, so the triple that comes
    // back is the one that went in. A steeper pitch has a second spelling, such as 100 for 80 with
    // yaw and roll turned by 180, and could fail the comparison of angles.
    const Vec3 cases[] = {{0, 0, 0},      {10, 20, 30}, {-10, -20, -30},
                          {80, 200, 350}, {45, 0, 270}, {300, 90, 10}};
    for (const Vec3& euler : cases) {
        Vec3 back = QuatToEuler(EulerToQuat(euler));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        EXPECT_NEAR(Angle(EulerToQuat(back), EulerToQuat(euler)), 0.0f, 1e-2f);
        ExpectSameAngles(back, euler);
    }
}

TEST(EulerTest, StraightDownStillGivesTheSameRotation) {
    // At a pitch of 90, yaw and roll turn about the same axis and only their combination is fixed,
    // so the rotations are compared and not the angles.
    Vec3 back = QuatToEuler(EulerToQuat({90, 30, 0}));
    EXPECT_NEAR(Angle(EulerToQuat(back), EulerToQuat({90, 30, 0})), 0.0f, 1e-2f);
}

TEST(LookRotationTest, RightIsCrossOfUpAndForward) {
    Quat q = LookRotation({1, 0, 0}, WorldUp());
    ExpectNear(q * WorldForward(), {1, 0, 0});
    // Up cross (1, 0, 0) is (0, 0, -1): for a node facing +X, right is -Z.
    ExpectNear(q * WorldRight(), glm::cross(WorldUp(), Vec3(1, 0, 0)));
    ExpectNear(q * WorldUp(), {0, 1, 0});
}

TEST_F(NodeTest, ReparentingKeepsTheWorldPose) {
    GameObject& parent = scene.CreateObject("parent");
    parent.GetNode().SetPosition({5, 0, 0});
    parent.GetNode().SetEulerAngles({0, 90, 0});
    parent.GetNode().SetLocalScale({2, 2, 2});
    GameObject& child = scene.CreateObject("child");
    child.GetNode().SetPosition({1, 2, 3});
    child.GetNode().SetEulerAngles({10, 20, 30});

    // Keeping the world pose means a new local one: the offset (-4, 2, 3) turned back by 90
    // degrees and halved gives local position (-1.5, 1, -2), and the local scale becomes 0.5.
    child.GetNode().SetParent(&parent.GetNode());

    ExpectNear(child.GetNode().Position(), {1, 2, 3});
    EXPECT_NEAR(Angle(child.GetNode().Rotation(), EulerToQuat({10, 20, 30})), 0.0f, 1e-2f);
    ExpectNear(child.GetNode().LossyScale(), {1, 1, 1});
    EXPECT_EQ(parent.GetNode().Child(0), &child.GetNode());
    EXPECT_TRUE(scene.Roots().size() == 1 && scene.Roots()[0] == &parent);

    child.GetNode().SetParent(nullptr);
    ExpectNear(child.GetNode().Position(), {1, 2, 3});
    EXPECT_EQ(scene.Roots().size(), 2u);
}

TEST_F(NodeTest, ReparentingWithoutKeepingTheWorldPoseKeepsTheLocalOne) {
    GameObject& parent = scene.CreateObject("parent");
    parent.GetNode().SetPosition({5, 0, 0});
    GameObject& child = scene.CreateObject("child");
    child.GetNode().SetPosition({1, 0, 0});
    // The local (1, 0, 0) is now read from the parent at x = 5, which gives 6.
    child.GetNode().SetParent(&parent.GetNode(), false);
    ExpectNear(child.GetNode().Position(), {6, 0, 0});
}

TEST_F(NodeTest, ChildFollowsRotatedParent) {
    GameObject& parent = scene.CreateObject("parent");
    GameObject& child = scene.CreateObject("child", &parent.GetNode());
    child.GetNode().SetLocalPosition({0, 0, 2});
    // Turned after the child was placed, so the child's pose must follow: local (0, 0, 2) swings
    // to (2, 0, 0).
    parent.GetNode().SetEulerAngles({0, 90, 0});
    ExpectNear(child.GetNode().Position(), {2, 0, 0});
    ExpectNear(child.GetNode().Forward(), {1, 0, 0});
    ExpectNear(parent.GetNode().Right(), {0, 0, -1});
    ExpectNear(parent.GetNode().InverseTransformPoint({2, 0, 0}), {0, 0, 2});
}

// The scales of a grandparent and a parent, each even or not: the world pose is worked out from
// the parent's where every ancestor is evenly scaled, and walked up the ancestors where one is not.
struct ScaleCase {
    const char* name;
    Vec3 grandparent;
    Vec3 parent;
};

// Takes the world and scene from NodeTest and adds only the parameter interface, because
// TestWithParam would bring in ::testing::Test a second time.
class ScaledParentsTest : public NodeTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaledParentsTest, WorldPoseAgreesWithTheMatricesUnderScaledRotatedParents) {
    Node& grandparent = scene.CreateObject("grandparent").GetNode();
    Node& parent = scene.CreateObject("parent", &grandparent).GetNode();
    Node& child = scene.CreateObject("child", &parent).GetNode();
    grandparent.SetLocalPosition({1, 2, 3});
    grandparent.SetLocalEulerAngles({10, 70, 0});
    grandparent.SetLocalScale(GetParam().grandparent);
    parent.SetLocalPosition({0, 1, 4});
    parent.SetLocalEulerAngles({0, 0, 30});
    parent.SetLocalScale(GetParam().parent);
    child.SetLocalPosition({0.5f, -1, 2});
    // Column 3 of the matrix is its translation, which must be the same point that Position gives.
    ExpectNear(child.Position(), Vec3(child.GetNode().LocalToWorld()[3]));
    child.SetPosition({4, 5, 6});
    ExpectNear(child.Position(), {4, 5, 6});
    ExpectNear(child.Position(), Vec3(child.GetNode().LocalToWorld()[3]));
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledParentsTest,
                         ::testing::Values(ScaleCase{"BothUneven", {2, 1, 0.5f}, {1, 3, 1}},
                                           ScaleCase{"GrandparentUneven", {2, 1, 0.5f}, {3, 3, 3}},
                                           ScaleCase{"ParentUneven", {2, 2, 2}, {1, 3, 1}},
                                           ScaleCase{"BothEven", {2, 2, 2}, {0.5f, 0.5f, 0.5f}}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(NodeTest, UnderAParentScaledToZeroAWorldPositionCannotBeReachedAndNothingMoves) {
    Node& parent = scene.CreateObject("parent").GetNode();
    Node& child = scene.CreateObject("child", &parent).GetNode();
    child.SetLocalPosition({1, 0, 0});
    // With x scaled to 0, each local x lands on the parent's own world x, so 5 is out of reach.
    // The call gives up as a whole: y and z, which could be met, stay as well.
    parent.SetLocalScale({0, 1, 1});
    child.SetPosition({5, 5, 5});
    EXPECT_EQ(child.LocalPosition(), Vec3(1, 0, 0));
}

TEST_F(NodeTest, LookAtPointsForwardAtTheTarget) {
    Node& node = scene.CreateObject("eye").GetNode();
    node.SetPosition({0, 10, -10});
    node.LookAt({0, 0, 0});
    ExpectNear(node.Forward(), glm::normalize(Vec3(0, -10, 10)));
    EXPECT_GT(node.Up().y, 0.0f);
}

TEST_F(NodeTest, RotateInSelfSpaceDiffersFromWorldSpace) {
    Node& self = scene.CreateObject("self").GetNode();
    Node& inWorld = scene.CreateObject("world").GetNode();
    self.SetEulerAngles({0, 90, 0});
    inWorld.SetEulerAngles({0, 90, 0});
    self.Rotate({90, 0, 0}, Space::Self);
    inWorld.Rotate({90, 0, 0}, Space::World);
    // Pitch about the node's own right axis (world −Z) versus the world's X axis.
    ExpectNear(self.Forward(), {0, -1, 0});
    // Forward already lies along the world's X axis and is unmoved by a turn about it, so the turn
    // shows in up.
    ExpectNear(inWorld.Forward(), {1, 0, 0});
    ExpectNear(inWorld.Up(), {0, 0, 1});
}

TEST_F(NodeTest, ReparentingIntoOwnSubtreeIsRefused) {
    GameObject& parent = scene.CreateObject("parent");
    GameObject& child = scene.CreateObject("child", &parent.GetNode());
    // Accepting this would close a loop in which each is the other's parent; refusing must leave
    // both links as they were.
    parent.GetNode().SetParent(&child.GetNode());
    EXPECT_EQ(parent.GetNode().Parent(), nullptr);
    EXPECT_EQ(child.GetNode().Parent(), &parent.GetNode());
}

TEST_F(NodeTest, FindFollowsPathsOfNames) {
    GameObject& canvas = scene.CreateObject("Canvas");
    GameObject& menu = scene.CreateObject("Main", &canvas.GetNode());
    GameObject& play = scene.CreateObject("Play", &menu.GetNode());
    EXPECT_EQ(scene.Find("Canvas/Main/Play"), &play);
    // A bare name is found at depth, while a path passed to a node starts below that node, so
    // Canvas is left out of the next one.
    EXPECT_EQ(scene.Find("Play"), &play);
    EXPECT_EQ(canvas.GetNode().Find("Main/Play"), &play.GetNode());
    EXPECT_EQ(scene.Find("Canvas/Nope"), nullptr);
}

// A chain whose world poses are read before and between two moves, against the same chain moved
// the same way without those reads: what is kept is bit for bit what working it out afresh gives,
// under even scales (worked out from the parent) and uneven ones (walked up the ancestors).
struct MoveCase {
    const char* name;
    void (*move)(Node& grandparent, Node& parent, Node& child, Node& elsewhere);
};

class KeptWorldPoseTest : public NodeTest, public ::testing::WithParamInterface<MoveCase> {
  protected:
    struct Chain {
        Node* grandparent;
        Node* parent;
        Node* child;
        Node* elsewhere;
    };
    // Each call adds a separate chain to the same scene with the same starting values, so two
    // chains can be moved alike and compared.
    Chain MakeChain(bool evenlyScaled) {
        Node& grandparent = scene.CreateObject("grandparent").GetNode();
        Node& parent = scene.CreateObject("parent", &grandparent).GetNode();
        Node& child = scene.CreateObject("child", &parent).GetNode();
        Node& elsewhere = scene.CreateObject("elsewhere").GetNode();
        grandparent.SetLocalPosition({1, 2, 3});
        grandparent.SetLocalEulerAngles({10, 70, 0});
        grandparent.SetLocalScale(evenlyScaled ? Vec3(2) : Vec3(2, 1, 0.5f));
        parent.SetLocalPosition({0, 1, 4});
        parent.SetLocalEulerAngles({0, 0, 30});
        parent.SetLocalScale(evenlyScaled ? Vec3(0.75f) : Vec3(1, 3, 1));
        child.SetLocalPosition({0.5f, -1, 2});
        child.SetLocalEulerAngles({5, 15, 25});
        elsewhere.SetLocalPosition({-3, 0, 7});
        elsewhere.SetLocalEulerAngles({0, 45, 0});
        return {&grandparent, &parent, &child, &elsewhere};
    }
    void Move(const Chain& chain) {
        GetParam().move(*chain.grandparent, *chain.parent, *chain.child, *chain.elsewhere);
    }
    // The results are dropped; the calls are there to make the nodes keep world poses that the
    // next move has to put out of date.
    static void ReadAll(const Chain& chain) {
        for (const Node* node : {chain.grandparent, chain.parent, chain.child, chain.elsewhere}) {
            node->Position();
            node->Rotation();
            node->LossyScale();
            node->LocalToWorld();
        }
    }
};

template <class T>
bool SameBits(const T& a, const T& b) {
    // Stricter than ==, which takes 0 and -0 for equal. It suits only types without padding, as
    // the vectors, quaternions and matrices of floats here are.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

void ExpectSameBits(const Node& kept, const Node& fresh) {
    EXPECT_TRUE(SameBits(kept.Position(), fresh.Position()));
    EXPECT_TRUE(SameBits(kept.Rotation(), fresh.Rotation()));
    EXPECT_TRUE(SameBits(kept.LossyScale(), fresh.LossyScale()));
    EXPECT_TRUE(SameBits(kept.LocalToWorld(), fresh.LocalToWorld()));
}

TEST_P(KeptWorldPoseTest, AfterAMoveTheWorldPoseIsWhatWorkingItOutAfreshGives) {
    for (const bool evenlyScaled : {true, false}) {
        SCOPED_TRACE(evenlyScaled ? "evenly scaled" : "unevenly scaled");
        Chain read = MakeChain(evenlyScaled);
        ReadAll(read);
        Move(read);
        ReadAll(read);
        Move(read);

        Chain fresh = MakeChain(evenlyScaled);
        // Until the comparison below, this chain is read only by moves that need a pose
        // themselves, such as SetPosition(p.Position() + 0.75f).
        Move(fresh);
        Move(fresh);
        ExpectSameBits(*read.child, *fresh.child);
        ExpectSameBits(*read.parent, *fresh.parent);
        ExpectSameBits(*read.elsewhere, *fresh.elsewhere);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Moves, KeptWorldPoseTest,
    ::testing::Values(
        MoveCase{
            "GrandparentPosition",
            [](Node& g, Node&, Node&, Node&) { g.SetLocalPosition(g.LocalPosition() + 1.5f); }},
        MoveCase{"GrandparentRotation",
                 [](Node& g, Node&, Node&, Node&) {
                     g.Rotate({3, 7, 11});
                 }},
        MoveCase{"GrandparentScale",
                 [](Node& g, Node&, Node&, Node&) { g.SetLocalScale(g.LocalScale() * 1.25f); }},
        MoveCase{"GrandparentScaleTurnsUneven",
                 [](Node& g, Node&, Node&, Node&) {
                     // The evenly scaled chain goes from (2, 2, 2) to (2, 3, 2), so the nodes
                     // below must switch from one way of working out the pose to the other.
                     g.SetLocalScale(g.LocalScale() * Vec3(1, 1.5f, 1));
                 }},
        MoveCase{"ParentWorldPosition",
                 [](Node&, Node& p, Node&, Node&) { p.SetPosition(p.Position() + 0.75f); }},
        MoveCase{"ParentWorldRotation",
                 [](Node&, Node& p, Node&, Node&) {
                     p.Rotate({0, 13, 0}, Space::World);
                 }},
        MoveCase{"ChildLocalRotation",
                 [](Node&, Node&, Node& c, Node&) {
                     // Sets fixed angles, so the second move changes nothing and must still leave
                     // the right pose.
                     c.SetLocalEulerAngles({1, 2, 3});
                 }},
        MoveCase{"ChildUnderAnotherParent",
                 [](Node&, Node& p, Node& c, Node& e) {
                     // Goes to the other parent at the first move and back at the second, with the
                     // local pose kept, so nothing from the stay in between may linger.
                     c.SetParent(c.Parent() == &p ? &e : &p, false);
                 }},
        MoveCase{"ElsewhereMoves", [](Node&, Node&, Node&,
                                      Node& e) { e.SetLocalPosition(e.LocalPosition() * 2.0f); }}),
    [](const auto& moveCase) { return std::string(moveCase.param.name); });

}  // namespace
}  // namespace scurry
