// The exact segment–box distance behind capsule and sphere contacts with boxes.
#include "platform/physics/detail/SegmentBox.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <random>
#include <string>

namespace scurry {
namespace {

const btVector3 kHalf(2, 0.5f, 1);

// The distance found by trying ten thousand points along the segment.
btScalar SampledDistance(const btVector3& a, const btVector3& b) {
    btScalar best = BT_LARGE_FLOAT;
    for (int i = 0; i <= 10000; ++i) {
        btVector3 onBox;
        best = std::min(best, PointToBox(a.lerp(b, i / 10000.0f), kHalf, onBox));
    }
    return btSqrt(best);
}

struct SegmentCase {
    const char* what;
    btVector3 a;
    btVector3 b;
};

class ClosestToBoxTest : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(ClosestToBoxTest, FindsTheLeastDistanceAlongTheSegment) {
    const SegmentCase& c = GetParam();
    const SegmentBoxGap gap = ClosestToBox(c.a, c.b, kHalf);
    EXPECT_NEAR(btSqrt(gap.distanceSquared), SampledDistance(c.a, c.b), 1e-3f);
    // The points given are the ones measured.
    EXPECT_NEAR((gap.onSegment - c.a.lerp(c.b, gap.t)).length(), 0, 1e-5f);
    EXPECT_NEAR((gap.onSegment - gap.onBox).length2(), gap.distanceSquared, 1e-4f);
    btVector3 nearest;
    PointToBox(gap.onSegment, kHalf, nearest);
    EXPECT_NEAR((nearest - gap.onBox).length(), 0, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Segments, ClosestToBoxTest,
    ::testing::Values(SegmentCase{"lying above the top face", {-1, 1, 0}, {1, 1, 0}},
                      SegmentCase{"standing on the top face", {0, 0.6f, 0}, {0, 2, 0}},
                      SegmentCase{"across an edge, ends far out", {3, 3, 0}, {3, -3, 0}},
                      SegmentCase{"past a corner diagonally", {4, 0, 3}, {0, 4, 3}},
                      SegmentCase{"skew past an edge", {3, 2, -3}, {1, 0.8f, 3}},
                      SegmentCase{"through the box", {-5, 0, 0}, {5, 0.1f, 0.2f}},
                      SegmentCase{"one end inside", {0, 0, 0}, {5, 5, 5}},
                      SegmentCase{"a point", {3, 2, 1}, {3, 2, 1}},
                      SegmentCase{
                          "parallel to a face, beside it", {2.5f, -0.2f, -3}, {2.5f, 0.3f, 3}}),
    [](const ::testing::TestParamInfo<SegmentCase>& test) {
        std::string name = test.param.what;
        std::replace_if(
            name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }, '_');
        return name;
    });

// Capsules against a box in random poses, beside Bullet's own convex distance.
TEST(RoundSegmentBoxDistanceTest, AgreesWithTheGeneralConvexDistance) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(-1, 1);
    btBoxShape box(kHalf);
    box.setMargin(0);  // a sharp box, as the exact test sees it
    int apart = 0;
    for (int i = 0; i < 300; ++i) {
        btCapsuleShape capsule(0.1f + 0.3f * std::abs(unit(random)), 1 + unit(random));
        btTransform atCapsule(
            btQuaternion(unit(random), unit(random), unit(random), 1).normalized(),
            btVector3(4 * unit(random), 3 * unit(random), 3 * unit(random)));
        btTransform atBox(btQuaternion(unit(random), unit(random), unit(random), 1).normalized(),
                          btVector3(unit(random), unit(random), unit(random)));
        btGjkEpaSolver2::sResults result;
        if (!btGjkEpaSolver2::Distance(&capsule, atCapsule, &box, atBox, btVector3(1, 0, 0),
                                       result))
            continue;  // the cores meet: no distance to compare
        ++apart;
        RoundSegment round;
        ASSERT_TRUE(AsRoundSegment(capsule, atCapsule, round));
        EXPECT_NEAR(RoundSegmentBoxDistance(round, atBox, kHalf),
                    result.distance - capsule.getRadius(), 2e-3f)
            << "pose " << i;
    }
    EXPECT_GT(apart, 150);
}

TEST(RoundSegmentBoxDistanceTest, ASunkSegmentIsAsDeepAsTheLeastPushOut) {
    // Half a metre into the top face (y half extent 0.5), lying flat: pushed up by 0.5 + radius.
    const RoundSegment lying{{-1, 0, 0}, {1, 0, 0}, 0.2f};
    EXPECT_NEAR(RoundSegmentBoxDistance(lying, btTransform::getIdentity(), kHalf), -0.7f, 1e-5f);
    // Standing through the box from below: it leaves through the bottom face, 0.5 below its top.
    const RoundSegment standing{{0, -3, 0}, {0, 0, 0}, 0.1f};
    EXPECT_NEAR(RoundSegmentBoxDistance(standing, btTransform::getIdentity(), kHalf), -0.6f, 1e-5f);
}

}  // namespace
}  // namespace scurry
