// The default pack's figures: the Figures scene shows one idle, one running, one cheering and one
// that goes limp after a second and falls as a ragdoll.
#include "support/GameFixture.h"

#include "platform/animation/Animator.h"
#include "platform/animation/FigureStand.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/SkinnedMeshRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace scurry::test {
namespace {

// Runs against the real data pack, so these tests also break when its figures or scene change.
// Each one starts a single frame into the scene, once the stands have made their figures.
class FigureTest : public GameFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(game.Load(world, SCURRY_DATA_DIR));
        world.LoadScene("Figures");
        Frames(1);
    }

    // Throws when the stand has no figure, since a reference cannot stand for nothing; the test
    // then fails with the stand's name. The stand must carry a FigureStand, which is not checked.
    GameObject& Figure(const std::string& stand) {
        GameObject* figure = Find(stand).GetComponent<FigureStand>()->Figure();
        if (!figure) throw std::runtime_error("the stand " + stand + " shows no figure");
        return *figure;
    }

    // The search starts at the hips, which leaves out the main body on the figure's root.
    static std::vector<RigidBody*> Bones(GameObject& figure) {
        return figure.GetNode().Find("Hips")->GetGameObject().GetComponentsInChildren<RigidBody>();
    }
};

// While animated, the bones follow the pose and only the main capsule collides. The figure is the
// one that will go limp, seen before its second is up, so this is the state its fall starts from.
TEST_F(FigureTest, AnAnimatedFigureCarriesItsBonesKinematicWithTheirCollidersOff) {
    GameObject& figure = Figure("Ragdoll");
    const std::vector<RigidBody*> bones = Bones(figure);
    EXPECT_EQ(bones.size(), 12u);
    for (RigidBody* bone : bones) {
        EXPECT_TRUE(bone->IsKinematic()) << bone->GetGameObject().name;
        for (Collider* collider : bone->GetGameObject().GetComponents<Collider>())
            EXPECT_FALSE(collider->IsEnabled()) << bone->GetGameObject().name;
    }
    EXPECT_FALSE(figure.GetComponent<RigidBody>()->IsKinematic()) << "the main body";
    EXPECT_TRUE(figure.GetComponent<Collider>()->IsEnabled()) << "the main capsule";
    EXPECT_TRUE(figure.GetComponent<Animator>()->IsEnabled());
}

TEST_F(FigureTest, TheFigureKeepsTheStanceItWasMadeInUntilItsJointsTakeItAsTheirRest) {
    // The first frame made the figures but ran no physics step: the joints have not linked, so
    // the running figure must not bend its knees yet, or its ragdoll would take bent knees for
    // straight ones.
    GameObject& figure = Figure("Running");
    const Node& knee = *figure.GetNode().Find("Hips/UpperLeg.L/LowerLeg.L");
    EXPECT_FALSE(knee.GetComponent<CharacterJoint>()->IsLinked());
    EXPECT_EQ(knee.LocalRotation(), Quat(1, 0, 0, 0));
    // Two more frames are enough for the joints to link and for the run clip to bend the knee by
    // more than 5°.
    Frames(2);
    EXPECT_TRUE(knee.GetComponent<CharacterJoint>()->IsLinked());
    EXPECT_GT(Angle(knee.LocalRotation(), Quat(1, 0, 0, 0)), 5);
}

// Waits for the fall to settle before it measures, because the limits on joints and ground apply
// to a figure at rest, not to one in mid-fall.
TEST_F(FigureTest, TheLimpFigureFallsOntoTheGroundInOnePieceAndComesToRest) {
    GameObject& figure = Figure("Ragdoll");
    // Taken while the figure still stands. The 1.5 s that follow take it past the moment it goes
    // limp, so stillness is not counted on the upright figure.
    const float standingHead = figure.GetNode().Find("Hips/Spine/Chest/Head")->Position().y;
    Seconds(1.5f);
    const std::vector<RigidBody*> bones = Bones(figure);
    auto still = [&] {
        for (RigidBody* bone : bones)
            if (glm::length(bone->Velocity()) > 0.03f) return false;
        return true;
    };
    // At rest: every bone slower than 3 cm/s for half a second on end.
    int stillFrames = 0;
    // Stops after 30 still frames in a row or after 720 frames, whichever comes first.
    for (int tick = 0; tick < 12 * 60 && stillFrames < 30; ++tick) {
        Frames(1);
        // One moving bone sets the count back to 0, so 29 still frames and a twitch count for
        // nothing.
        stillFrames = still() ? stillFrames + 1 : 0;
    }
    EXPECT_EQ(stillFrames, 30) << "the figure still moves 12 s after it fell";

    ASSERT_FALSE(figure.GetComponent<Animator>()->IsEnabled()) << "the figure went limp";
    for (RigidBody* bone : bones) {
        const std::string name = bone->GetGameObject().name;
        EXPECT_FALSE(bone->IsKinematic()) << name;
        // The ground is at height 0; 2 cm of sinking is allowed for contacts.
        EXPECT_GT(bone->GetNode().Position().y, -0.02f) << name << " sank into the ground";
        const auto* joint = bone->GetComponent<CharacterJoint>();
        // A bone without a joint is not tied to a parent, so there is no distance to check.
        if (!joint) continue;
        // Every bone stays where its joint holds it on its parent, a bone's length away.
        const Node& parent = joint->ConnectedBody()->GetNode();
        // The anchor is given in the parent body's own space and must be carried into the world
        // before it is compared with the bone's position.
        const Vec3 held = parent.TransformPoint(joint->ConnectedAnchor());
        EXPECT_LT(glm::length(bone->GetNode().Position() - held), 0.03f) << name;
        EXPECT_LE(glm::length(bone->GetNode().Position() - parent.Position()),
                  glm::length(bone->GetNode().LocalPosition()) + 0.03f)
            << name;
    }
    const float lyingHead = figure.GetNode().Find("Hips/Spine/Chest/Head")->Position().y;
    EXPECT_LT(lyingHead, standingHead - 0.5f) << "the figure fell over";
}

TEST_F(FigureTest, ALimpFigureShowsTheDeadMaterialOnEveryPart) {
    GameObject& figure = Figure("Ragdoll");
    const auto& skin = *figure.GetComponent<SkinnedMeshRenderer>();
    // Read from the stand's own material, so a new colour in the data pack needs no change here.
    const Rgba grey = Find("Ragdoll").GetComponent<FigureStand>()->limpMaterial->colour;
    // Counts parts, not materials. Several parts may share a material index, and each part is
    // looked up through the renderer to get the material it is really drawn with.
    auto greyParts = [&] {
        int count = 0;
        for (const SkinnedPart& part : skin.parts)
            if (skin.DrawnMaterial(static_cast<std::size_t>(part.materialIndex)).baseColour == grey)
                ++count;
        return count;
    };
    EXPECT_EQ(greyParts(), 0);
    // Crosses the one second after which the figure goes limp; the count before it proves that the
    // grey was not there from the start.
    Seconds(1.2f);
    EXPECT_EQ(greyParts(), static_cast<int>(skin.parts.size()));
    // Going limp must leave six material slots, so the parts' indices still point at valid ones.
    EXPECT_EQ(skin.MaterialCount(), 6u);
}

// Half a second gives each animator time to leave its first state, and the names are read from the
// animators rather than from the stands' settings.
TEST_F(FigureTest, EachStandPlaysItsState) {
    Seconds(0.5f);
    EXPECT_EQ(Figure("Idle").GetComponent<Animator>()->CurrentStateName(), "Idle");
    EXPECT_EQ(Figure("Running").GetComponent<Animator>()->CurrentStateName(), "Run");
    EXPECT_EQ(Figure("Winning").GetComponent<Animator>()->CurrentStateName(), "Win");
}

}  // namespace
}  // namespace scurry::test
