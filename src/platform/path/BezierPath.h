// An open, smooth path of cubic Bézier segments through a list of control points, queried by the
// fraction of its length travelled.
//
// Handles are placed automatically so that the path passes through every control point with a
// continuous tangent: at an inner point the tangent is parallel to the line from the previous
// point to the next (as in a Catmull-Rom spline), and each handle is a third of the distance to
// the neighbour on its side. At the two ends the handle aims at the neighbour's facing handle,
// also a third of the way. Collinear points therefore give a straight path of the true length.
//
// Points are used as given, in world units; the game's lie in one horizontal (XZ) plane. Queries
// go through a table of the curve's length measured at fine steps, indexed by evenly spaced
// distances, both built once: a query costs the same anywhere on the path, and equal fractions
// cover equal distances.
#pragma once

#include "platform/core/Math.h"
#include "platform/path/EndOfPathInstruction.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace scurry {

class BezierPath {
  public:
    /// An empty path: length 0, every point at the origin.
    BezierPath() = default;
    /// Builds the path. Repeated consecutive points count once. Control points that Check rejects
    /// give an empty path (length 0) whose points all sit on the first control point, or on the
    /// origin when that is not a finite point.
    explicit BezierPath(std::vector<Vec3> controlPoints);

    /// What is wrong with these control points, or an empty text when they make a path.
    static std::string Check(std::span<const Vec3> controlPoints);

    /// The points the path was built from, exactly as given.
    const std::vector<Vec3>& ControlPoints() const { return controlPoints; }
    /// World units.
    float Length() const { return length; }

    /// The point at fraction `t` of the length, with `t` outside [0, 1] mapped by `end`. A `t`
    /// that is not finite counts as 0; an `end` outside the enumeration clamps like Stop.
    Vec3 PointAtFraction(float t, EndOfPathInstruction end) const;
    /// Unit direction of travel at `t`, assuming `t` grows: on the way back of a Reverse path it
    /// points towards the start.
    Vec3 DirectionAtFraction(float t, EndOfPathInstruction end) const;
    /// Looks along the direction of travel with cross(world up, direction) as its up, so the
    /// rotation's up lies in the horizontal plane. Rolled 90° about its own Z afterwards, an object
    /// stands upright (up +Y) and faces its travel.
    Quat RotationAtFraction(float t, EndOfPathInstruction end) const;

  private:
    struct Travel {
        float parameter;  // segment index plus the fraction through that segment
        bool backward;
    };
    Travel Locate(float t, EndOfPathInstruction end) const;
    Vec3 Point(float parameter) const;
    Vec3 Derivative(float parameter) const;
    void PlaceHandles(const std::vector<Vec3>& anchors);
    void BuildStations();

    std::vector<Vec3> controlPoints;
    std::vector<Vec3> bezier;  // anchor, handle, handle, anchor, ...: 3 per segment plus 1
    // Distance from the start at fine, evenly spaced curve parameters (many per segment).
    std::vector<float> measured;
    // For evenly spaced distances along the path, the last sample at or before each one.
    std::vector<std::uint32_t> stations;
    float stationSpacing = 0;
    Vec3 rest{0, 0, 0};  // where an empty path puts every point
    float length = 0;
};

}  // namespace scurry
