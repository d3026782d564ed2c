// The scene's camera: its node gives the position and rotation, these fields the projection.
// Screen points are pixels from the bottom-left corner of the screen, y up, like the input's.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/CameraView.h"

namespace scurry {

class Camera final : public Behaviour {
    SCURRY_COMPONENT(Camera)

  public:
    static inline Ref<Camera> main;

    /// Vertical, degrees.
    float fieldOfView = 60;
    /// World units.
    float nearClipPlane = 0.3f;
    float farClipPlane = 500;

    void Fields(FieldVisitor& f) override;
    void Awake() override;

    /// The view of this frame, sized to the screen.
    CameraView View() const;
    /// From the camera through `screen` (pixels, bottom-left origin; z is ignored).
    Ray ScreenPointToRay(const Vec3& screen) const;
    /// `viewport` x and y in [0, 1] from the bottom left, z world units in front of the camera.
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    /// Pixels from the bottom left, and z the depth in front of the camera in world units.
    Vec3 WorldToScreenPoint(const Vec3& world) const;
};

}  // namespace scurry
