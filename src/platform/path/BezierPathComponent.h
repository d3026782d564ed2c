// A scene object's Bézier path: the lane's path that its vehicles follow. The control points are
// a designer field, so a lane template can carry them, and can be replaced at run time.
// The path is in world coordinates: moving the component's node does not move it.
#pragma once

#include "platform/core/Component.h"
#include "platform/path/BezierPath.h"

#include <vector>

namespace scurry {

class BezierPathComponent final : public Component {
    SCURRY_COMPONENT(BezierPathComponent)

  public:
    /// "controlPoints": list of Vec3, world units.
    void Fields(FieldVisitor& f) override;

    /// Replaces the control points and rebuilds the path now. Points that make no path are
    /// reported in the log and leave an empty path (length 0).
    void SetControlPoints(std::vector<Vec3> points);
    const std::vector<Vec3>& ControlPoints() const { return controlPoints; }

    /// The path through the current control points; rebuilt first when data or a template copy
    /// has changed them since the last build. Valid until the control points change again.
    const BezierPath& Path() const;

  private:
    void Rebuild() const;

    std::vector<Vec3> controlPoints;
    // The field list writes `controlPoints` directly, so the path follows it lazily.
    mutable BezierPath path;
};

}  // namespace scurry
