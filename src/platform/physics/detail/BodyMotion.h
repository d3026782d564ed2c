// Hands a RigidBody's settings (mass, kinematic flag, frozen axes, gravity, drag) to its Bullet
// body.
#pragma once

#include "platform/core/Math.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace scurry {

class RigidBody;
struct BodyState;

/// Whether Bullet simulates the body as a kinematic one: it is, or it is dynamic but frozen on
/// every axis (every vehicle of a level), so that nothing but its node can move it.
bool MovedOnlyByItsNode(const RigidBody& body);
/// A kinematic body Bullet does not follow: its node's moves are kept, not turned into a speed at
/// each step.
bool Unfollowed(const btRigidBody& body);
/// The body's speeds; an unfollowed kinematic body's are those of its last move, over `step`
/// seconds.
void Speeds(const btRigidBody& body, float step, btVector3& linear, btVector3& angular);
/// Everything below, plus mass and inertia, the kinematic flag and the frozen axes.
void ApplyMotion(const RigidBody& body, BodyState& state, const Vec3& gravity, float step);
void ApplyGravity(const RigidBody& body, BodyState& state, const Vec3& gravity);
/// Drag is per second; Bullet's damping depends on the step length, `step` seconds.
void ApplyDamping(const RigidBody& body, BodyState& state, float step);

}  // namespace scurry
