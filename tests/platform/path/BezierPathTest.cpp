/*
 * Tests the path's geometry and its fraction-based queries. Points, directions and rotations are
 * asked for by a fraction of the path's length, with an end instruction deciding what happens
 * outside 0 to 1. Most tests use one uneven bend; straight paths serve where the answer can be
 * worked out by hand. Later tests cover degenerate input: too few points, repeats, a path that
 * doubles back and non-finite fractions.
 */
#include "platform/path/BezierPath.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace scurry {
namespace {

constexpr auto kLoop = EndOfPathInstruction::Loop;
constexpr auto kReverse = EndOfPathInstruction::Reverse;
constexpr auto kStop = EndOfPathInstruction::Stop;

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A lane-like bend with uneven spacing, so an even spread along the curve is not an accident.
BezierPath Bend() {
    return BezierPath({{0, 0, 0}, {4, 0, 6}, {4, 0, 20}, {-3, 0, 26}});
}

TEST(BezierPath, StraightThreePointPathMeasuresItsTrueLength) {
    // The middle control point lies only 5 units along the 40, so half way must come out at z = 30
    // - 20 = 10, not at z = 25. That shows fractions go by distance, not by control point.
    const BezierPath path({{2, 0, 30}, {2, 0, 25}, {2, 0, -10}});
    EXPECT_NEAR(path.Length(), 40.0f, 40.0f * 0.001f);
    ExpectNear(path.PointAtFraction(0.5f, kStop), {2, 0, 10}, 0.04f);
    ExpectNear(path.DirectionAtFraction(0.3f, kStop), {0, 0, -1}, 1e-4f);
}

TEST(BezierPath, PassesThroughEveryControlPointFromFirstToLast) {
    const std::vector<Vec3> points{{0, 0, 0}, {4, 0, 6}, {4, 0, 20}, {-3, 0, 26}};
    const BezierPath path(points);
    ExpectNear(path.PointAtFraction(0.0f, kStop), points.front(), 1e-5f);
    ExpectNear(path.PointAtFraction(1.0f, kStop), points.back(), 1e-4f);
    for (const Vec3& p : points) {
        float nearest = std::numeric_limits<float>::max();
        // The fractions of the inner control points aren't known, so the path is scanned. It is a
        // little over 30 units long, which puts samples about 0.003 apart, well inside the 0.01
        // allowed below.
        for (int i = 0; i <= 10000; ++i)
            nearest = std::min(nearest, glm::distance(path.PointAtFraction(i / 1e4f, kStop), p));
        EXPECT_LT(nearest, 0.01f) << p.x << ", " << p.z;
    }
}

TEST(BezierPath, TurnsSmoothlyThroughItsControlPoints) {
    const BezierPath path = Bend();
    Vec3 previous = path.DirectionAtFraction(0.0f, kStop);
    for (int i = 1; i <= 1000; ++i) {
        const Vec3 direction = path.DirectionAtFraction(i / 1000.0f, kStop);
        // Cosine falls as the angle grows, so a dot product above cos 2° means neighbouring
        // samples turn by less than 2°. A corner at a control point would fail here.
        ASSERT_GT(glm::dot(previous, direction), std::cos(2.0f * kDegToRad)) << i;
        previous = direction;
    }
}

TEST(BezierPath, EqualFractionsCoverEqualDistances) {
    const BezierPath path = Bend();
    const float step = path.Length() / 200.0f;
    for (int i = 0; i < 200; ++i) {
        // The gap is a straight chord, slightly shorter than the arc it spans; the 1% tolerance
        // leaves room for that.
        const float gap = glm::distance(path.PointAtFraction(i / 200.0f, kStop),
                                        path.PointAtFraction((i + 1) / 200.0f, kStop));
        ASSERT_NEAR(gap, step, step * 0.01f) << i;
    }
}

TEST(BezierPath, EndOfPathInstructionsMapFractionsOutsideTheRange) {
    const BezierPath path = Bend();
    struct Case {
        EndOfPathInstruction end;
        float t;
        float same;  // the fraction inside [0, 1] that `t` stands for
    };
    // Loop keeps the part above the whole number below, so -0.25 gives 0.75. Reverse folds with a
    // period of 2: 1.25 is 0.25 back from the end, 0.75, and 2.25 is going forward again at 0.25.
    // Stop clamps.
    const Case cases[] = {
        {kLoop, 1.25f, 0.25f},    {kLoop, -0.25f, 0.75f},   {kLoop, 3.5f, 0.5f},
        {kReverse, 1.25f, 0.75f}, {kReverse, 2.25f, 0.25f}, {kReverse, -0.25f, 0.25f},
        {kStop, 1.5f, 1.0f},      {kStop, -2.0f, 0.0f},     {kStop, 0.4f, 0.4f},
    };
    for (const Case& c : cases)
        ExpectNear(path.PointAtFraction(c.t, c.end), path.PointAtFraction(c.same, kStop), 1e-3f);
}

TEST(BezierPath, ReverseFacesBackOnTheWayBack) {
    const BezierPath path = Bend();
    ExpectNear(path.DirectionAtFraction(1.25f, kReverse), -path.DirectionAtFraction(0.75f, kStop),
               1e-4f);
    ExpectNear(path.DirectionAtFraction(2.25f, kReverse), path.DirectionAtFraction(0.25f, kStop),
               1e-4f);
}

// Vehicles take the path's rotation, then roll 90° about their own Z.
TEST(BezierPath, RolledRotationStandsUprightAndFacesTheTravel) {
    World world;
    Node& vehicle = world.ActiveScene().CreateObject("Car").GetNode();
    const BezierPath path = Bend();
    const EndOfPathInstruction ends[] = {kLoop, kReverse, kStop};
    for (EndOfPathInstruction end : ends) {
        // The values above 1 put Loop on its second lap, Reverse on its way back and Stop at rest
        // on the end.
        for (float t : {0.0f, 0.1f, 0.37f, 0.8f, 1.3f, 1.9f}) {
            SCOPED_TRACE(testing::Message() << "end " << static_cast<int>(end) << ", t " << t);
            vehicle.SetRotation(path.RotationAtFraction(t, end));
            vehicle.Rotate({0, 0, 90}, Space::Self);
            // Travel is measured by stepping slightly ahead, about 0.006 units here. A chord that
            // short carries rounding error, hence the looser tolerance on Forward.
            const float ahead = t + 2e-4f;
            const Vec3 travel = path.PointAtFraction(ahead, end) - path.PointAtFraction(t, end);
            // Must come before the normalize below, which would divide by zero when Stop holds
            // both points at the end.
            if (glm::length(travel) < 1e-6f) continue;  // stopped at the end
            ExpectNear(vehicle.Up(), {0, 1, 0}, 1e-4f);
            ExpectNear(vehicle.Forward(), glm::normalize(travel), 2e-3f);
        }
    }
}

// Local Y goes to world +X here, and so local X to world -Y. The 90° roll in the test above turns
// a vehicle's up to local -X, which is therefore world +Y.
TEST(BezierPath, RotationUpIsTheInPlaneNormal) {
    const BezierPath path({{0, 0, 0}, {0, 0, 10}});
    const Quat rotation = path.RotationAtFraction(0.5f, kStop);
    ExpectNear(rotation * Vec3(0, 0, 1), {0, 0, 1}, 1e-5f);
    ExpectNear(rotation * Vec3(0, 1, 0), {1, 0, 0}, 1e-5f);  // cross(world up, +Z)
}

TEST(BezierPath, ControlPointsThatMakeNoPathGiveAnEmptyPath) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        std::vector<Vec3> points;
        const char* fault;
        Vec3 rest;
    };
    // Repeats are dropped before counting, so two equal points are reported as one. An empty path
    // rests on its single point, or at the origin when it has none or one is not finite.
    const Case cases[] = {
        {{}, "at least two distinct control points, got 0", {0, 0, 0}},
        {{{1, 2, 3}}, "got 1", {1, 2, 3}},
        {{{1, 0, 1}, {1, 0, 1}}, "got 1", {1, 0, 1}},
        {{{nan, 0, 0}, {0, 0, 5}}, "control point 0 is not a finite point", {0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_NE(BezierPath::Check(c.points).find(c.fault), std::string::npos)
            << BezierPath::Check(c.points);
        const BezierPath path(c.points);
        EXPECT_EQ(path.Length(), 0.0f);
        EXPECT_EQ(path.PointAtFraction(0.5f, kLoop), c.rest);
        EXPECT_EQ(path.PointAtFraction(-3.0f, kStop), c.rest);
        EXPECT_EQ(path.RotationAtFraction(0.5f, kLoop), Quat(1, 0, 0, 0));
    }
    EXPECT_EQ(BezierPath::Check(std::vector<Vec3>{{0, 0, 0}, {0, 0, 1}}), "");
}

TEST(BezierPath, RepeatedPointsCountOnce) {
    // Repeats at the start and in the middle leave three distinct points. Fraction 0.5 falls on
    // the repeated middle one, where a zero-length segment would have no direction.
    const BezierPath path({{0, 0, 0}, {0, 0, 0}, {0, 0, 5}, {0, 0, 5}, {0, 0, 10}});
    EXPECT_NEAR(path.Length(), 10.0f, 0.01f);
    ExpectNear(path.DirectionAtFraction(0.5f, kStop), {0, 0, 1}, 1e-4f);
}

TEST(BezierPath, APathThatDoublesBackStillHasADirection) {
    // The first and last points are equal but not neighbours, so all three count. At the turn the
    // curve's derivative can vanish, and normalizing it would give no unit vector; only the length
    // is checked, not which way it faces.
    const BezierPath path({{0, 0, 0}, {0, 0, 10}, {0, 0, 0}});
    for (int i = 0; i <= 100; ++i) {
        const Vec3 direction = path.DirectionAtFraction(i / 100.0f, kStop);
        ASSERT_NEAR(glm::length(direction), 1.0f, 1e-4f) << i;
    }
}

TEST(BezierPath, NonFiniteFractionsCountAsTheStart) {
    const BezierPath path = Bend();
    // Infinity minus its own floor is NaN, so wrapping alone could not bring it into range.
    const float inf = std::numeric_limits<float>::infinity();
    ExpectNear(path.PointAtFraction(inf, kLoop), {0, 0, 0}, 1e-5f);
    ExpectNear(path.PointAtFraction(std::nanf(""), kReverse), {0, 0, 0}, 1e-5f);
}

}  // namespace
}  // namespace scurry
