// Hands a RigidBody's settings (mass, kinematic flag, frozen axes, gravity, drag) to its Bullet
// body.
#pragma once

#include "platform/core/Math.h"

namespace scurry {

class RigidBody;
struct BodyState;

/// Everything below, plus mass and inertia, the kinematic flag and the frozen axes.
void ApplyMotion(const RigidBody& body, BodyState& state, const Vec3& gravity, float step);
void ApplyGravity(const RigidBody& body, BodyState& state, const Vec3& gravity);
/// Drag is per second; Bullet's damping depends on the step length, `step` seconds.
void ApplyDamping(const RigidBody& body, BodyState& state, float step);

}  // namespace scurry
