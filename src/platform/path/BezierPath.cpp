/*
 * Lays a smooth chain of cubic Bezier segments through the given points and samples it by fraction
 * of its length instead of by curve parameter. The constructor checks the points, places the
 * handles and then measures, in that order, because measuring evaluates the finished curve. A
 * query turns its fraction into a distance, looks that up in `stations` and `measured`, and gets a
 * parameter whose whole part is the segment and whose remainder is the place within it. Points
 * that fail the check leave `measured` empty, which the queries test first to return a fixed
 * answer.
 */
#include "platform/path/BezierPath.h"

#include <algorithm>
#include <cmath>

namespace scurry {

namespace {

// Chords per segment when measuring; far finer than the stations, so the measured length is
// within a few millionths of the true one.
constexpr int kSamplesPerSegment = 400;
// Stations are evenly spaced by distance and give Locate a starting sample, sparing it a search
// through all of `measured`.
constexpr int kStationsPerSegment = 100;
// Points closer than this (world units) count as one.
constexpr float kSamePoint = 1e-5f;

bool IsFinite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Compares with the last point kept, so many tiny steps still add a point once they have moved far
// enough. Only neighbours are merged: A, B, A stays three points.
std::vector<Vec3> DistinctPoints(std::span<const Vec3> points) {
    std::vector<Vec3> distinct;
    for (const Vec3& p : points)
        if (distinct.empty() || glm::distance(distinct.back(), p) > kSamePoint)
            distinct.push_back(p);
    return distinct;
}

Vec3 Cubic(const Vec3* p, float t) {
    const float u = 1.0f - t;
    return u * u * u * p[0] + 3.0f * u * u * t * p[1] + 3.0f * u * t * t * p[2] + t * t * t * p[3];
}

Vec3 CubicDerivative(const Vec3* p, float t) {
    const float u = 1.0f - t;
    return 3.0f * u * u * (p[1] - p[0]) + 6.0f * u * t * (p[2] - p[1]) +
           3.0f * t * t * (p[3] - p[2]);
}

}  // namespace

std::string BezierPath::Check(std::span<const Vec3> points) {
    // Finiteness is tested first, since a NaN distance compares false and DistinctPoints would
    // drop such a point unnoticed.
    for (std::size_t i = 0; i < points.size(); ++i)
        if (!IsFinite(points[i]))
            return "control point " + std::to_string(i) + " is not a finite point";
    const std::size_t distinct = DistinctPoints(points).size();
    if (distinct < 2)
        return "a path needs at least two distinct control points, got " + std::to_string(distinct);
    return {};
}

BezierPath::BezierPath(std::vector<Vec3> points) : controlPoints(std::move(points)) {
    if (!Check(controlPoints).empty()) {
        // `rest` is what PointAtFraction returns for a path without a curve.
        if (!controlPoints.empty() && IsFinite(controlPoints.front())) rest = controlPoints.front();
        return;
    }
    PlaceHandles(DistinctPoints(controlPoints));
    BuildStations();
}

void BezierPath::PlaceHandles(const std::vector<Vec3>& anchors) {
    const std::size_t n = anchors.size();
    // Anchor i sits at 3i, its incoming handle at 3i - 1 and its outgoing one at 3i + 1, so 3
    // anchors take 7 entries. At least two distinct anchors are required.
    bezier.assign(3 * (n - 1) + 1, Vec3(0));
    for (std::size_t i = 0; i < n; ++i)
        bezier[3 * i] = anchors[i];
    for (std::size_t i = 1; i + 1 < n; ++i) {
        Vec3 tangent = anchors[i + 1] - anchors[i - 1];
        // A path that doubles straight back has no through-direction; keep the incoming one.
        if (glm::length(tangent) < kSamePoint) tangent = anchors[i] - anchors[i - 1];
        tangent = glm::normalize(tangent);
        // Both handles lie on one tangent, so the direction is continuous at the joint, but each
        // length is a third of its own side, so the speed may differ.
        bezier[3 * i - 1] = anchors[i] - tangent * glm::distance(anchors[i], anchors[i - 1]) / 3.0f;
        bezier[3 * i + 1] = anchors[i] + tangent * glm::distance(anchors[i], anchors[i + 1]) / 3.0f;
    }
    // The end handles aim at the neighbour's facing handle (at the neighbour itself for two
    // points).
    const Vec3 firstAim = n > 2 ? bezier[2] : anchors[1];
    // Index 3n - 5 is the outgoing handle of the anchor before last: entry 4 of 7 for three
    // anchors. The loop above must have filled it.
    const Vec3 lastAim = n > 2 ? bezier[3 * n - 5] : anchors[0];
    bezier[1] = anchors[0] + glm::normalize(firstAim - anchors[0]) *
                                 glm::distance(anchors[0], anchors[1]) / 3.0f;
    bezier[3 * n - 4] = anchors[n - 1] + glm::normalize(lastAim - anchors[n - 1]) *
                                             glm::distance(anchors[n - 1], anchors[n - 2]) / 3.0f;
}

void BezierPath::BuildStations() {
    const int segments = static_cast<int>(bezier.size() - 1) / 3;
    const int samples = segments * kSamplesPerSegment;
    measured.assign(samples + 1, 0.0f);
    // Summed in double so that rounding does not build up over hundreds of short chords.
    double total = 0;
    Vec3 previous = Point(0.0f);
    for (int s = 1; s <= samples; ++s) {
        const Vec3 p = Point(static_cast<float>(s) / kSamplesPerSegment);
        total += glm::distance(previous, p);
        measured[s] = static_cast<float>(total);
        previous = p;
    }
    length = measured.back();

    const int count = segments * kStationsPerSegment + 1;
    stationSpacing = length / static_cast<float>(count - 1);
    stations.resize(count);
    std::uint32_t j = 0;
    for (int k = 0; k < count; ++k) {
        const float distance = stationSpacing * static_cast<float>(k);
        // Station distances only grow, so j carries on from one station to the next. It stops at
        // samples - 1, which keeps j + 1 a valid index.
        while (j + 1 < static_cast<std::uint32_t>(samples) && measured[j + 1] <= distance)
            ++j;
        stations[k] = j;
    }
}

BezierPath::Travel BezierPath::Locate(float t, EndOfPathInstruction end) const {
    if (!std::isfinite(t)) t = 0.0f;
    bool backward = false;
    switch (end) {
        case EndOfPathInstruction::Loop:
            // -0.25 becomes 0.75, and exactly 1 wraps to 0, the start.
            t -= std::floor(t);
            break;
        case EndOfPathInstruction::Reverse:
            // One there-and-back trip spans 2: 1.25 becomes 0.75 going backward, and -0.25 becomes
            // 1.75, then 0.25 backward.
            t -= 2.0f * std::floor(t / 2.0f);
            if (t > 1.0f) {
                t = 2.0f - t;
                backward = true;
            }
            break;
        case EndOfPathInstruction::Stop:
            t = Clamp01(t);
            break;
    }
    // Clamped again because the wrapping above can round a tiny negative t up to 1 or leave a
    // value on the edge.
    const float distance = Clamp01(t) * length;
    const std::size_t station =
        std::min(static_cast<std::size_t>(distance / stationSpacing), stations.size() - 1);
    // The station lands within a sample or two of the distance; samples never straddle a joint
    // between segments, where the curve's speed may jump, so interpolating inside one is exact
    // to well under a millionth of the length.
    std::size_t j = stations[station];
    while (j + 2 < measured.size() && measured[j + 1] < distance)
        ++j;
    const float chord = measured[j + 1] - measured[j];
    const float within = chord > 0.0f ? Clamp01((distance - measured[j]) / chord) : 0.0f;
    // With j = 600 and within = 0.5 the parameter is 600.5 / 400 = 1.50125, just past the middle
    // of the second segment.
    return {(static_cast<float>(j) + within) / kSamplesPerSegment, backward};
}

Vec3 BezierPath::Point(float parameter) const {
    const int segments = static_cast<int>(bezier.size() - 1) / 3;
    // The end of the path has parameter `segments`; the clamp evaluates it as t = 1 of the last
    // segment instead of reading past the array.
    const int segment = std::clamp(static_cast<int>(parameter), 0, segments - 1);
    return Cubic(&bezier[3 * segment], parameter - static_cast<float>(segment));
}

Vec3 BezierPath::Derivative(float parameter) const {
    const int segments = static_cast<int>(bezier.size() - 1) / 3;
    const int segment = std::clamp(static_cast<int>(parameter), 0, segments - 1);
    return CubicDerivative(&bezier[3 * segment], parameter - static_cast<float>(segment));
}

Vec3 BezierPath::PointAtFraction(float t, EndOfPathInstruction end) const {
    if (measured.empty()) return rest;
    return Point(Locate(t, end).parameter);
}

Vec3 BezierPath::DirectionAtFraction(float t, EndOfPathInstruction end) const {
    if (measured.empty()) return WorldForward();
    const Travel travel = Locate(t, end);
    Vec3 direction = Derivative(travel.parameter);
    if (glm::length(direction) < kSamePoint) {
        // A path that doubles straight back stands still for an instant where it turns; the
        // chord across that instant still says which way it goes.
        constexpr float kStep = 1e-3f;
        // The largest valid parameter, the number of segments; near either end the chord becomes
        // one-sided.
        const float last = static_cast<float>(bezier.size() - 1) / 3.0f;
        direction = Point(std::min(travel.parameter + kStep, last)) -
                    Point(std::max(travel.parameter - kStep, 0.0f));
        if (glm::length(direction) < kSamePoint) return WorldForward();
    }
    direction = glm::normalize(direction);
    // The derivative follows increasing parameter, so the return leg of Reverse needs it flipped.
    return travel.backward ? -direction : direction;
}

Quat BezierPath::RotationAtFraction(float t, EndOfPathInstruction end) const {
    if (measured.empty()) return Quat(1, 0, 0, 0);
    const Vec3 forward = DirectionAtFraction(t, end);
    // The second vector is perpendicular to both world up and the direction of travel, so it is
    // the side of the path, not world up, that fixes the roll.
    return LookRotation(forward, glm::cross(WorldUp(), forward));
}

}  // namespace scurry
