/*
 * Checks sphere culling against planes taken from a projection matrix, first for a perspective
 * camera looking along +Z, then for a bare orthographic matrix looking along -Z. A sphere stays
 * visible until it lies wholly beyond a plane.
 */
#include "platform/render/CameraView.h"
#include "platform/render/Frustum.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

namespace scurry {
namespace {

TEST(Frustum, KeepsSpheresInViewAndDropsThoseWhollyOutside) {
    CameraView camera;
    camera.position = {0, 0, 0};
    camera.rotation = Quat(1, 0, 0, 0);
    camera.viewportWidth = camera.viewportHeight = 100;
    camera.fovDegrees = 90;
    camera.nearClip = 0.5f;
    camera.farClip = 100;
    const Frustum frustum = Frustum::FromMatrix(camera.ViewProjection());
    struct Case {
        Vec3 centre;
        float radius;
        bool visible;
    };
    // The side planes lean 45°, so at depth 10 a centre at x = 12 is (12 - 10) / √2 ≈ 1.41
    // outside, more than radius 1, while x = 10.5 is only 0.35 outside.
    const Case cases[] = {
        {{0, 0, 10}, 1, true},      // straight ahead
        {{0, 0, -10}, 1, false},    // behind
        {{0, 0, -1}, 1.6f, true},   // behind, but reaching past the near plane
        {{0, 0, 150}, 1, false},    // beyond the far plane
        {{12, 0, 10}, 1, false},    // right of a 90° view at depth 10
        {{10.5f, 0, 10}, 1, true},  // straddling its right side
        {{0, -13, 10}, 2, false},   // below
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frustum.IntersectsSphere(c.centre, c.radius), c.visible)
            << c.centre.x << ", " << c.centre.y << ", " << c.centre.z;
    }
}

TEST(Frustum, WorksForOrthographicBoxes) {
    const Frustum box = Frustum::FromMatrix(glm::ortho(-5.0f, 5.0f, -5.0f, 5.0f, 1.0f, 20.0f));
    EXPECT_TRUE(box.IntersectsSphere({4, 4, -10}, 0.5f));
    EXPECT_FALSE(box.IntersectsSphere({7, 0, -10}, 1));
    EXPECT_FALSE(box.IntersectsSphere({0, 0, -25}, 1));
    // The centre is 1.5 past the far limit of 20, so radius 2 reaches back inside.
    EXPECT_TRUE(box.IntersectsSphere({0, 0, -21.5f}, 2));
}

}  // namespace
}  // namespace scurry
