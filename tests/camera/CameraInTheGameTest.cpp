// The default pack's camera through a whole round: play, win, continue.
#include "support/GameFixture.h"

#include "camera/CameraController.h"
#include "crowd/EndManager.h"
#include "crowd/Player.h"
#include "flow/GameManager.h"
#include "level/CheckPoint.h"
#include "level/Level.h"

#include <gtest/gtest.h>

namespace scurry {
namespace {

class CameraInTheGameTest : public test::GameFixture {
  protected:
    GameManager& Game() { return *GameManager::instance; }
    CameraController& Controller() { return *Game().cameraController; }
    Node& Cam() { return Controller().cam->GetNode(); }
    // Looks the crowd up on every call, so after a reset it gives the centre of the new crowd, not
    // of the one that won.
    Vec3 CrowdCentre() { return Game().currentPlayer->GetNode().Position(); }
};

TEST_F(CameraInTheGameTest, TheWinPoseFramesTheBusAndTheNextLevelStartsInTheInGamePose) {
    StartGame();
    Click(Playfield());
    // The expected poses come from the pack's own data, so retuning the camera there does not
    // break the test.
    const CamData inGame = Controller().camDataInGame;
    // The offset is added along the world axes; the crowd's own rotation plays no part in it.
    EXPECT_LT(glm::distance(Cam().Position(), CrowdCentre() + inGame.position), 1e-3f);

    // Won as the crowd wins, at the last checkpoint: the members hopping to the bus must not
    // find it open.
    Game().currentLevel->allCheckpoints.back()->CheckPointReached();
    const CamData win = Controller().camDataWin;
    // The tween ends after its delay plus its duration; the extra 0.1 s makes sure its last frame
    // has been played.
    Seconds(win.tween.delay + win.tween.duration + 0.1f);
    const Vec3 bus = Game().endScript->GetNode().Position();
    EXPECT_LT(glm::distance(Cam().Position(), bus + win.position), 1e-3f);
    // Rotations are compared by the angle between them, as different Euler values can describe the
    // same one.
    EXPECT_LT(Angle(Cam().Rotation(), EulerToQuat(win.rotation)), 0.01f);
    EXPECT_FLOAT_EQ(Controller().cam->fieldOfView, win.fov);

    Seconds(0.5f);
    Click(CentreOf("Canvas/WinMenu/Panel/Continue"));
    EXPECT_LT(glm::distance(Cam().Position(), CrowdCentre() + inGame.position), 1e-3f)
        << "the reset clears the win flag, so the camera is back on the new crowd";
    EXPECT_LT(Angle(Cam().Rotation(), EulerToQuat(inGame.rotation)), 0.01f);
    EXPECT_FLOAT_EQ(Controller().cam->fieldOfView, inGame.fov);
}

}  // namespace
}  // namespace scurry
