/*
 * Combines the node's pose, the lens fields and the screen size into a CameraView, which does the
 * projection maths. Each conversion builds a fresh view, so it follows the values at the time of
 * the call. Screen y is flipped between the two conventions on the way in or out; viewport points
 * already count from the bottom and pass unchanged.
 */
#include "platform/render/Camera.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace scurry {

void Camera::Fields(FieldVisitor& f) {
    Behaviour::Fields(f);
    f("fieldOfView", fieldOfView);
    f("nearClipPlane", nearClipPlane);
    f("farClipPlane", farClipPlane);
}

void Camera::Awake() {
    // The first camera to wake keeps the place; a later one does not displace it.
    if (!main) main = this;
}

CameraView Camera::View() const {
    CameraView view;
    view.position = GetNode().Position();
    view.rotation = GetNode().Rotation();
    view.fovDegrees = fieldOfView;
    view.nearClip = nearClipPlane;
    view.farClip = farClipPlane;
    view.viewportWidth = Screen::Width();
    view.viewportHeight = Screen::Height();
    return view;
}

// The view's screen space has its origin at the top left, y down.
Ray Camera::ScreenPointToRay(const Vec3& screen) const {
    CameraView view = View();
    return view.ScreenPointToRay({screen.x, static_cast<float>(view.viewportHeight) - screen.y});
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
    return View().ViewportToWorld(viewport);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    CameraView view = View();
    Vec3 screen = view.WorldToScreen(world);
    return {screen.x, static_cast<float>(view.viewportHeight) - screen.y, screen.z};
}

}  // namespace scurry
