// Drives the scene's camera through its in-game, lost and win poses.
#pragma once

#include "camera/CamData.h"
#include "platform/core/Component.h"
#include "platform/render/Camera.h"

namespace scurry {

class CameraController : public Behaviour {
    SCURRY_COMPONENT(CameraController)

  public:
    Ref<Camera> cam;
    CamData camDataInGame;
    CamData camDataLost;
    CamData camDataWin;

    void Fields(FieldVisitor& f) override;

    /// Tweens the camera to the win pose around the bus.
    void CameraWin();
};

}  // namespace scurry
