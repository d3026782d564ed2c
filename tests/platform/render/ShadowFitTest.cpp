/*
 * Checks the matrix that maps the world into the sun's shadow map by projecting known points and
 * looking at where they land in clip space. The camera helper supplies a view whose centre is
 * known, so the tests can tell where the shadow square should lie, how wide and deep it is, and
 * that it moves in whole texels.
 */
#include "platform/render/ShadowFit.h"

#include <gtest/gtest.h>

namespace scurry {
namespace {

// The camera stands 10 up and 10 back from the target, so a 45° downward view passes exactly
// through it.
CameraView LookingDownAt(const Vec3& target) {
    CameraView camera;
    camera.rotation = glm::angleAxis(kPi / 4, Vec3(1, 0, 0));  // 45° down along +Z
    camera.position = target + Vec3(0, 10, -10);
    return camera;
}

// After the division by w, a point inside the shadow map has each coordinate between -1 and 1.
Vec3 Clip(const Mat4& m, const Vec3& world) {
    const Vec4 clip = m * Vec4(world, 1);
    return Vec3(clip) / clip.w;
}

TEST(SunViewProjection, CentresTheShadowSquareWhereTheCameraLooks) {
    const Vec3 target{30, 0, -12};
    ShadowSettings shadow;
    shadow.radius = 10;
    const Mat4 m = SunViewProjection(LookingDownAt(target), Sun{}, shadow, 1024);
    const Vec3 centre = Clip(m, target);
    EXPECT_NEAR(centre.x, 0, 0.01f);
    EXPECT_NEAR(centre.y, 0, 0.01f);
    EXPECT_GT(centre.z, -1);
    EXPECT_LT(centre.z, 1);
    // Straight down sun: the square's side is twice the radius.
    Sun overhead;
    overhead.direction = {0, -1, 0};
    const Mat4 top = SunViewProjection(LookingDownAt(target), overhead, shadow, 1024);
    // With radius 10, a point 9.5 units out is inside and one 10.5 units out is not. The half-unit
    // margins leave room for snapping, as a texel is just 20 / 1024, about 0.02 units.
    EXPECT_LE(std::abs(Clip(top, target + Vec3(9.5f, 0, 0)).x), 1);
    EXPECT_GT(std::abs(Clip(top, target + Vec3(10.5f, 0, 0)).x), 1);
}

TEST(SunViewProjection, CastersAboveTheGroundStayInsideTheDepthRange) {
    const Mat4 m = SunViewProjection(LookingDownAt({0, 0, 0}), Sun{}, ShadowSettings{}, 1024);
    for (float height : {0.0f, 5.0f, 20.0f}) {
        const float depth = Clip(m, {0, height, 0}).z;
        EXPECT_GT(depth, -1) << height;
        EXPECT_LT(depth, 1) << height;
    }
}

TEST(SunViewProjection, SnapsToWholeTexelsAsTheCameraGlides) {
    const int size = 512;
    for (float step : {0.0f, 0.013f, 0.37f, 1.91f}) {
        const Mat4 m =
            SunViewProjection(LookingDownAt({step, 0, step * 0.5f}), Sun{}, ShadowSettings{}, size);
        // Clip space is 2 wide and covers `size` texels, hence the factor of half the size: 0.25
        // in clip space is texel 64 of 512. The fixed world origin must land on a whole texel for
        // each camera step, or shadow edges would shimmer as the camera moves.
        const Vec2 texel = Vec2(Clip(m, {0, 0, 0})) * (size * 0.5f);
        EXPECT_NEAR(texel.x, std::round(texel.x), 1e-2f) << step;
        EXPECT_NEAR(texel.y, std::round(texel.y), 1e-2f) << step;
    }
}

}  // namespace
}  // namespace scurry
