#include "platform/render/ShadowFit.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace scurry {

namespace {

constexpr float kGroundY = 0;
constexpr float kBackOff = 80;  // the box starts this far towards the sun, for tall casters

Vec3 SunDirection(const Sun& sun) {
    const float length = glm::length(sun.direction);
    return length > 1e-6f ? sun.direction / length : Vec3(0, -1, 0);
}

}  // namespace

Mat4 SunViewProjection(const CameraView& camera, const Sun& sun, const ShadowSettings& shadow,
                       int mapSize) {
    const float radius = std::max(shadow.radius, 0.5f);
    const Vec3 direction = SunDirection(sun);
    const Vec3 centre = camera.GroundTarget(kGroundY, radius);
    const Vec3 up = std::abs(direction.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    const Mat4 view = glm::lookAt(centre - direction * kBackOff, centre, up);
    const Mat4 projection =
        glm::ortho(-radius, radius, -radius, radius, 1.0f, kBackOff + 4 * radius);
    Mat4 result = projection * view;

    // Move the box by less than a texel so the world's origin falls on a texel corner.
    const float half = static_cast<float>(mapSize) * 0.5f;
    const Vec4 origin = result * Vec4(0, 0, 0, 1);
    const Vec2 texels = Vec2(origin) * half;
    const Vec2 shift = (glm::round(texels) - texels) / half;
    return glm::translate(Mat4(1), Vec3(shift, 0)) * result;
}

}  // namespace scurry
