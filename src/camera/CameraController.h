// Drives the scene's camera through three designer poses: the in-game pose held rigidly around
// the crowd centre, the lost view that follows the last member lost while gliding from the in-game
// offset to the lost offset, and the win pose that a tween reaches around the bus. The rotation is
// part of each pose; the camera never looks at its target by computation.
#pragma once

#include "camera/CamData.h"
#include "crowd/Character.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/render/Camera.h"

namespace scurry {

class CameraController : public Behaviour {
    SCURRY_COMPONENT(CameraController)

  public:
    /// The camera moved and zoomed; on its own node, not this one.
    Ref<Camera> cam;
    /// Around the crowd centre, every frame of play.
    CamData camDataInGame;
    /// Its position is where the glide ends; its rotation and fov hold for the whole lost view;
    /// its tween duration is the glide's length in real seconds.
    CamData camDataLost;
    /// Around the bus, reached with its tween settings.
    CamData camDataWin;
    /// Editor aid: show the corners of the view at `debugDrawDist`.
    bool debugCorner = false;
    /// World units in front of the camera.
    float debugDrawDist = 1;

  private:
    // World positions of the view's corners at the depth last asked of GetCorner.
    Vec3 upperLeft{0, 0, 0};
    Vec3 upperRight{0, 0, 0};
    Vec3 lowerLeft{0, 0, 0};
    Vec3 lowerRight{0, 0, 0};
    /// Progress of the lost view, 0 to 1, in real time.
    float lostCamProgression = 0;
    /// The member the lost view follows.
    Ref<Character> lastCharacter;

  public:
    void Fields(FieldVisitor& f) override;
    void LateUpdate() override;

    /// Snaps the camera to `data` around `target` (world units).
    void SetOnTarget(const CamData& data, const Vec3& target);
    /// Tweens the camera's position, rotation and fov to `data` around `target`, in scaled time.
    void TweenOnTarget(const CamData& data, const Vec3& target);
    /// Starts the lost view on `character`, the last member lost.
    void CameraGameOver(Character& character);
    void CamLostUpdate(const Ref<Character>& character);
    void CamLostUpdate(Character& character) { CamLostUpdate(Ref<Character>(&character)); }
    /// Tweens to the win pose around the bus.
    void CameraWin();
    void CameraStart();
    /// Fills the four corner fields with the view's corners `d` world units in front of the camera.
    void GetCorner(float d);

    float LostCamProgression() const { return lostCamProgression; }
    Vec3 UpperLeft() const { return upperLeft; }
    Vec3 UpperRight() const { return upperRight; }
    Vec3 LowerLeft() const { return lowerLeft; }
    Vec3 LowerRight() const { return lowerRight; }
};

}  // namespace scurry
