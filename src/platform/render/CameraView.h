// The camera of one frame and the conversions between the world, the viewport and the screen.
// The camera looks along its rotation's +Z with +Y up and +X to the right of the picture; this
// is the one place where the world's axes meet the projection's handedness.
#pragma once

#include "platform/core/Math.h"

namespace scurry {

struct Ray {
    Vec3 origin;
    Vec3 direction;  ///< unit length
};

struct CameraView {
    Vec3 position{0, 10, -10};
    Quat rotation{1, 0, 0, 0};
    float fovDegrees = 60;    ///< vertical field of view
    float nearClip = 0.3f;    ///< world units
    float farClip = 500;      ///< world units
    int viewportWidth = 540;  ///< pixels
    int viewportHeight = 960;

    float Aspect() const;
    Vec3 Forward() const;
    Vec3 Up() const;
    Vec3 Right() const;

    /// World to OpenGL eye space (looking down −Z).
    Mat4 View() const;
    Mat4 Projection() const;
    Mat4 ViewProjection() const;

    /// Screen pixels (origin top left, y down) and depth in world units along the forward axis;
    /// a point behind the camera gets a negative depth.
    Vec3 WorldToScreen(const Vec3& world) const;
    /// The world point at viewport.xy in [0, 1] (origin bottom left), viewport.z world units in
    /// front of the camera.
    Vec3 ViewportToWorld(const Vec3& viewport) const;
    /// The ray from the camera through screen pixel `screen` (origin top left, y down).
    Ray ScreenPointToRay(const Vec2& screen) const;
    /// Where the view's centre line meets the ground plane y = `groundY`; when it never does
    /// (looking up or level), the point `fallback` world units ahead.
    Vec3 GroundTarget(float groundY, float fallback) const;
};

}  // namespace scurry
