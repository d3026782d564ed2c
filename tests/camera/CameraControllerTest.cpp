#include "camera/CameraController.h"

#include "crowd/EndManager.h"
#include "crowd/Player.h"
#include "flow/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <cmath>

namespace scurry {
namespace {

::testing::AssertionResult Near(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    if (glm::distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "at (" << actual.x << ", " << actual.y << ", " << actual.z << "), expected ("
           << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// The game flow's flags and references without the rest of the game: a crowd centre, a bus, a
// lost member with its hips, and the camera on its own node. Frames of 1/64 s, exact in binary.
class CameraControllerTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 64;

    World world;
    Scene& scene = world.ActiveScene();
    GameManager& game = scene.CreateObject("Managers").AddComponent<GameManager>();
    GameObject& crowdObject = scene.CreateObject("Crowd");
    Player& crowd = crowdObject.AddComponent<Player>();
    EndManager& bus = scene.CreateObject("Bus").AddComponent<EndManager>();
    Camera& camera = scene.CreateObject("Main Camera").AddComponent<Camera>();
    CameraController& controller = scene.CreateObject("CameraRig").AddComponent<CameraController>();
    GameObject& lostObject = scene.CreateObject("Lost");
    Character& lost = lostObject.AddComponent<Character>();
    Node& hips = scene.CreateObject("Hips", &lostObject.GetNode()).GetNode();

    CameraControllerTest() {
        // Only the fields matter here: no reset, no level, no crowd physics.
        game.SetEnabled(false);
        crowd.SetEnabled(false);
        game.currentPlayer = &crowd;
        game.endScript = &bus;
        lost.hips = &hips;
        controller.cam = &camera;
        controller.camDataInGame = {{0, 10, -8}, {50, 0, 0}, 40, {}};
        controller.camDataLost = {{0, 4, -6}, {30, 0, 0}, 45, {0, 1, Ease::Default, 0}};
        controller.camDataWin = {{-10, 9, -6}, {30, 60, 0}, 50, {0.25f, 1, Ease::Linear, 0}};
        crowdObject.GetNode().SetPosition({12, 0, 3});
        bus.GetNode().SetPosition({35, 0, 0});
        hips.SetPosition({5, 0.5f, 2});
    }

    void Run(double seconds) {
        const long frames = std::lround(seconds / kFrame);
        for (long i = 0; i < frames; ++i)
            world.Frame(kFrame);
    }
    Node& Cam() { return camera.GetNode(); }
    void ExpectRotation(const Vec3& euler) {
        EXPECT_LT(Angle(Cam().Rotation(), EulerToQuat(euler)), 0.01f);
    }
};

TEST_F(CameraControllerTest, DuringPlayTheCameraHoldsTheInGamePoseAroundTheCrowdCentre) {
    Run(kFrame);
    EXPECT_TRUE(Near(Cam().Position(), {12, 10, -5}));
    ExpectRotation({50, 0, 0});
    EXPECT_EQ(camera.fieldOfView, 40);

    crowdObject.GetNode().SetPosition({14.5f, 0, 3});
    Run(kFrame);
    EXPECT_TRUE(Near(Cam().Position(), {14.5f, 10, -5})) << "rigidly, without lag";
}

TEST_F(CameraControllerTest, WithoutALiveCrowdTheCameraStaysWhereItIs) {
    Cam().SetPosition({1, 2, 3});
    game.currentPlayer = nullptr;
    Run(0.25);
    EXPECT_TRUE(Near(Cam().Position(), {1, 2, 3}));

    game.currentPlayer = &crowd;
    Destroy(crowdObject);
    Run(kFrame);  // it goes at the end of the frame
    Cam().SetPosition({1, 2, 3});
    Run(0.25);
    EXPECT_TRUE(Near(Cam().Position(), {1, 2, 3})) << "a destroyed crowd counts as none";
}

// The glide follows real time: a stopped game does not stop it.
TEST_F(CameraControllerTest, TheLostViewGlidesFromTheInGameOffsetToTheLostOffsetInRealTime) {
    Run(kFrame);
    Time::SetTimeScale(0);
    controller.CameraGameOver(lost);
    game.loseSequence = true;

    Run(kFrame);
    ExpectRotation({30, 0, 0});
    EXPECT_EQ(camera.fieldOfView, 45);
    const Vec3 inGame = hips.Position() + Vec3(0, 10, -8);
    EXPECT_LT(glm::distance(Cam().Position(), inGame), 0.25f) << "starts at the in-game offset";

    // The default ease plays as OutQuad: 0.75 of the way half-way through the glide.
    Run(0.5 - kFrame);
    EXPECT_NEAR(controller.LostCamProgression(), 0.75f, 1e-4f);
    EXPECT_TRUE(Near(Cam().Position(), hips.Position() + Vec3(0, 4, -6) + Vec3(0, 6, -2) * 0.25f));

    hips.SetPosition({6, 0.2f, 1});
    Run(0.5);
    EXPECT_FLOAT_EQ(controller.LostCamProgression(), 1);
    EXPECT_TRUE(Near(Cam().Position(), Vec3(6, 4.2f, -5)))
        << "the lost offset around the moved hips";
}

// Before the glide starts, the lost pose sits at the in-game offset from the member's hips.
TEST_F(CameraControllerTest, TheLostUpdateOnAMemberPosesTheCameraAroundItsHips) {
    controller.CamLostUpdate(lost);
    EXPECT_TRUE(Near(Cam().Position(), {5, 10.5f, -6}));
    ExpectRotation({30, 0, 0});
    EXPECT_EQ(camera.fieldOfView, 45);
}

TEST_F(CameraControllerTest, TheWinTweenLeavesTheCrowdAndFramesTheBus) {
    Run(kFrame);
    const Vec3 inGame = Cam().Position();
    game.winSequence = true;
    controller.CameraWin();

    crowdObject.GetNode().SetPosition({20, 0, 0});
    Run(0.25);
    EXPECT_TRUE(Near(Cam().Position(), inGame))
        << "still in its delay; the crowd no longer moves it";
    EXPECT_EQ(camera.fieldOfView, 40);

    const Vec3 win = Vec3(35, 0, 0) + Vec3(-10, 9, -6);
    Run(0.5);
    EXPECT_TRUE(Near(Cam().Position(), (inGame + win) * 0.5f, 1e-3f));
    EXPECT_NEAR(camera.fieldOfView, 45, 1e-3f);

    Run(0.5);
    EXPECT_TRUE(Near(Cam().Position(), win));
    ExpectRotation({30, 60, 0});
    EXPECT_FLOAT_EQ(camera.fieldOfView, 50);

    Run(1);
    EXPECT_TRUE(Near(Cam().Position(), win)) << "and holds it";
}

// Every value of a pose is the designer's: a pose left out of the data has no field of view of its
// own making.
TEST(CamDataTest, APoseNotSetInDataIsAllZero) {
    const CamData pose;
    EXPECT_EQ(pose.position, Vec3(0, 0, 0));
    EXPECT_EQ(pose.rotation, Vec3(0, 0, 0));
    EXPECT_EQ(pose.fov, 0);
    EXPECT_EQ(pose.tween.duration, 0);
}

struct CornerCase {
    Vec3 rotation;
    Vec3 upperLeft, upperRight, lowerLeft, lowerRight;
};

class CornerTest : public CameraControllerTest, public ::testing::WithParamInterface<CornerCase> {};

// A camera at (1, 2, 3) with a field of view of 90 degrees on a screen twice as wide as it is
// high: two units up and four across at depth 2.
TEST_P(CornerTest, TheCornersOfTheViewAtADepth) {
    const CornerCase c = GetParam();
    world.screenWidth = 1000;
    world.screenHeight = 500;
    camera.fieldOfView = 90;
    Cam().SetPosition({1, 2, 3});
    Cam().SetEulerAngles(c.rotation);
    controller.GetCorner(2);
    EXPECT_TRUE(Near(controller.UpperLeft(), c.upperLeft));
    EXPECT_TRUE(Near(controller.UpperRight(), c.upperRight));
    EXPECT_TRUE(Near(controller.LowerLeft(), c.lowerLeft));
    EXPECT_TRUE(Near(controller.LowerRight(), c.lowerRight));
}

INSTANTIATE_TEST_SUITE_P(Views, CornerTest,
                         ::testing::Values(
                             // looking along +Z, right is +X
                             CornerCase{{0, 0, 0}, {-3, 4, 5}, {5, 4, 5}, {-3, 0, 5}, {5, 0, 5}},
                             // turned to look along +X, right is -Z
                             CornerCase{{0, 90, 0}, {3, 4, 7}, {3, 4, -1}, {3, 0, 7}, {3, 0, -1}}));

}  // namespace
}  // namespace scurry
