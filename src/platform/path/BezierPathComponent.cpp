/*
 * Keeps a path in step with a list of control points: replacing the list rebuilds the path at
 * once, while a write through the field list is picked up when the path is next asked for.
 */
#include "platform/path/BezierPathComponent.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <string>

namespace scurry {

void BezierPathComponent::Fields(FieldVisitor& f) {
    f("controlPoints", controlPoints);
}

void BezierPathComponent::SetControlPoints(std::vector<Vec3> points) {
    controlPoints = std::move(points);
    Rebuild();
}

const BezierPath& BezierPathComponent::Path() const {
    // A field write gives no signal, so comparing the points stands in for a dirty flag.
    if (path.ControlPoints() != controlPoints) Rebuild();
    return path;
}

void BezierPathComponent::Rebuild() const {
    const std::string fault = BezierPath::Check(controlPoints);
    if (!fault.empty())
        Log::Error("BezierPathComponent on \"" + GetGameObject().name + "\": " + fault);
    path = BezierPath(controlPoints);
}

}  // namespace scurry
