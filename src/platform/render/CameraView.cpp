/*
 * Projects world points to the screen through the view and projection matrices, and goes back
 * without inverting them, from the tangent of the field of view and the camera's own axes. Both
 * ways share Aspect and the rotation, so a change to either convention has to be made in both.
 */
#include "platform/render/CameraView.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace scurry {

float CameraView::Aspect() const {
    return static_cast<float>(std::max(1, viewportWidth)) /
           static_cast<float>(std::max(1, viewportHeight));
}

Vec3 CameraView::Forward() const {
    return rotation * Vec3(0, 0, 1);
}
Vec3 CameraView::Up() const {
    return rotation * Vec3(0, 1, 0);
}
Vec3 CameraView::Right() const {
    return rotation * Vec3(1, 0, 0);
}

Mat4 CameraView::View() const {
    // The camera's frame has +Z ahead; OpenGL's eye space looks down −Z, so z is mirrored.
    const Mat4 cameraToWorld = glm::translate(Mat4(1), position) * glm::mat4_cast(rotation);
    return glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

Mat4 CameraView::Projection() const {
    return glm::perspective(fovDegrees * kDegToRad, Aspect(), nearClip, farClip);
}

Mat4 CameraView::ViewProjection() const {
    return Projection() * View();
}

Vec3 CameraView::WorldToScreen(const Vec3& world) const {
    const Vec4 clip = ViewProjection() * Vec4(world, 1);
    const float depth = glm::dot(world - position, Forward());
    // A point in the camera's own plane has w = 0, and the small value avoids dividing by it.
    // Behind the camera w is negative and x and y come out mirrored, so check the depth before
    // using them.
    const float w = clip.w != 0 ? clip.w : 1e-6f;
    const Vec2 ndc = Vec2(clip) / w;
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(viewportWidth),
            (0.5f - ndc.y * 0.5f) * static_cast<float>(viewportHeight), depth};
}

Vec3 CameraView::ViewportToWorld(const Vec3& viewport) const {
    // With 60 degrees and z = 10 the half height is tan 30° × 10 ≈ 5.77: viewport y = 0 lands that
    // far below the centre line, and 1 as far above.
    const float halfHeight = std::tan(fovDegrees * kDegToRad * 0.5f) * viewport.z;
    const float halfWidth = halfHeight * Aspect();
    return position + Forward() * viewport.z + Right() * ((viewport.x * 2 - 1) * halfWidth) +
           Up() * ((viewport.y * 2 - 1) * halfHeight);
}

Ray CameraView::ScreenPointToRay(const Vec2& screen) const {
    // Depth 1 is arbitrary, as normalising removes it, but 0 would leave no direction.
    const Vec3 viewport{screen.x / static_cast<float>(std::max(1, viewportWidth)),
                        1 - screen.y / static_cast<float>(std::max(1, viewportHeight)), 1};
    return {position, glm::normalize(ViewportToWorld(viewport) - position)};
}

Vec3 CameraView::GroundTarget(float groundY, float fallback) const {
    const Vec3 forward = Forward();
    if (forward.y < -1e-4f) {
        const float distance = (groundY - position.y) / forward.y;
        // From y = 10 with forward.y = −0.5, ground 0 is 20 units along. From y = −2 it is −4,
        // behind the camera, so the fallback applies. Past the far clip the point stops short of
        // the ground.
        if (distance >= 0) return position + forward * std::min(distance, farClip);
    }
    return position + forward * fallback;
}

}  // namespace scurry
