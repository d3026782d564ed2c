/*
 * Projects world points to pixels and back for cameras whose results can be worked out by hand.
 * Screen positions have their origin at the top left with y down, while viewport positions run
 * from 0 to 1 from the lower left, and z carries the depth in both. The round trips need no
 * expected world positions, so they can use awkward rotations.
 */
#include "platform/render/CameraView.h"

#include <gtest/gtest.h>

namespace scurry {
namespace {

// All tests share a 200 × 400 viewport with a 60° field of view, so the centre is pixel (100, 200)
// and the width is half the height.
CameraView Camera(const Vec3& position, const Quat& rotation) {
    CameraView camera;
    camera.position = position;
    camera.rotation = rotation;
    camera.viewportWidth = 200;
    camera.viewportHeight = 400;
    camera.fovDegrees = 60;
    return camera;
}

// The scalar part comes first, so this is no turn at all.
const Quat kIdentity{1, 0, 0, 0};

TEST(CameraView, WorldRightAndUpShowRightAndUpWhenLookingAlongForward) {
    const CameraView camera = Camera({0, 0, 0}, kIdentity);
    const Vec3 centre = camera.WorldToScreen({0, 0, 5});
    EXPECT_NEAR(centre.x, 100, 1e-3f);
    EXPECT_NEAR(centre.y, 200, 1e-3f);
    EXPECT_NEAR(centre.z, 5, 1e-4f);
    EXPECT_GT(camera.WorldToScreen({1, 0, 5}).x, 100);
    EXPECT_LT(camera.WorldToScreen({0, 1, 5}).y, 200);  // screen y grows downwards
    // The sign of z is what tells a point behind the camera from one in front.
    EXPECT_LT(camera.WorldToScreen({0, 0, -5}).z, 0);
}

TEST(CameraView, TurnedCameraLooksAlongItsRotatedForward) {
    // +90° about Y takes +Z to +X: the camera now looks along +X, with −Z on its right.
    const CameraView camera = Camera({0, 0, 0}, glm::angleAxis(kPi / 2, Vec3(0, 1, 0)));
    const Vec3 ahead = camera.WorldToScreen({5, 0, 0});
    EXPECT_NEAR(ahead.x, 100, 1e-3f);
    EXPECT_NEAR(ahead.y, 200, 1e-3f);
    EXPECT_GT(camera.WorldToScreen({5, 0, -1}).x, 100);
}

TEST(CameraView, VerticalFieldOfViewSpansTheViewportHeight) {
    const CameraView camera = Camera({0, 0, 0}, kIdentity);
    // tan 30° × 10 is about 5.77, half the height seen at that distance; half the width is then
    // about 2.89, which the last check uses.
    const float top = std::tan(30 * kDegToRad) * 10;  // half of 60° at 10 units
    EXPECT_NEAR(camera.WorldToScreen({0, top, 10}).y, 0, 1e-2f);
    EXPECT_NEAR(camera.WorldToScreen({0, -top, 10}).y, 400, 1e-2f);
    EXPECT_NEAR(camera.WorldToScreen({top * 0.5f, 0, 10}).x, 200, 1e-2f);  // aspect 1:2
}

TEST(CameraView, ScreenRaysPassBackThroughTheirPixel) {
    const CameraView camera = Camera(
        {3, 8, -6}, glm::angleAxis(0.7f, Vec3(0, 1, 0)) * glm::angleAxis(0.5f, Vec3(1, 0, 0)));
    for (const Vec2 pixel : {Vec2(0, 0), Vec2(200, 400), Vec2(37, 311), Vec2(150, 20)}) {
        const Ray ray = camera.ScreenPointToRay(pixel);
        EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
        // Any positive distance along the ray must land on the same pixel; 12 is just one.
        const Vec3 back = camera.WorldToScreen(ray.origin + ray.direction * 12.0f);
        EXPECT_NEAR(back.x, pixel.x, 1e-2f);
        EXPECT_NEAR(back.y, pixel.y, 1e-2f);
    }
}

TEST(CameraView, ViewportCornersMapToScreenCorners) {
    const CameraView camera =
        Camera({1, 2, 3}, glm::angleAxis(0.4f, glm::normalize(Vec3(1, 2, 0))));
    const Vec3 upperRight = camera.WorldToScreen(camera.ViewportToWorld({1, 1, 7}));
    EXPECT_NEAR(upperRight.x, 200, 1e-2f);
    EXPECT_NEAR(upperRight.y, 0, 1e-2f);
    EXPECT_NEAR(upperRight.z, 7, 1e-3f);
    const Vec3 lowerLeft = camera.WorldToScreen(camera.ViewportToWorld({0, 0, 2}));
    EXPECT_NEAR(lowerLeft.x, 0, 1e-2f);
    EXPECT_NEAR(lowerLeft.y, 400, 1e-2f);
}

TEST(CameraView, GroundTargetIsWhereTheViewMeetsTheGround) {
    // 45° down from 10 units up meets the ground 10 units ahead.
    const CameraView down = Camera({0, 10, 0}, glm::angleAxis(kPi / 4, Vec3(1, 0, 0)));
    const Vec3 target = down.GroundTarget(0, 5);
    EXPECT_NEAR(target.x, 0, 1e-4f);
    EXPECT_NEAR(target.y, 0, 1e-4f);
    EXPECT_NEAR(target.z, 10, 1e-3f);
    // A level view never meets the ground at height 0, so the second argument decides: 5 units
    // straight ahead, still at height 10.
    const CameraView level = Camera({0, 10, 0}, kIdentity);
    const Vec3 fallback = level.GroundTarget(0, 5);
    EXPECT_NEAR(fallback.z, 5, 1e-4f);
    EXPECT_NEAR(fallback.y, 10, 1e-4f);
}

}  // namespace
}  // namespace scurry
