#include "platform/physics/detail/BodyMotion.h"

#include "platform/core/Log.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/detail/BodyState.h"
#include "platform/physics/detail/Convert.h"
#include "platform/physics/detail/Describe.h"

#include <LinearMath/btTransformUtil.h>

#include <cmath>
#include <string>

namespace scurry {

namespace {

constexpr float kMinMass = 1e-4f;

void Warn(const RigidBody& body, BodyState& state, const std::string& problem) {
    if (state.warned) return;
    state.warned = true;
    Log::Warning(Describe(body) + ": " + problem);
}

float SanitisedMass(const RigidBody& body, BodyState& state) {
    const float mass = body.Mass();
    if (std::isfinite(mass) && mass >= kMinMass) return mass;
    Warn(body, state,
         "mass " + std::to_string(mass) + " is not a positive number; using " +
             std::to_string(kMinMass));
    return kMinMass;
}

float SanitisedDrag(const RigidBody& body, BodyState& state, float drag, const char* what) {
    if (std::isfinite(drag) && drag >= 0) return drag;
    Warn(body, state,
         std::string(what) + " " + std::to_string(drag) + " is not a non-negative number; using 0");
    return 0;
}

// Bullet keeps (1 − damping)^step of the velocity each step; drag divides it by 1 + drag × step.
float BulletDamping(float drag, float step) {
    if (!(drag > 0) || !(step > 0)) return 0;
    return 1 - std::pow(1 / (1 + drag * step), 1 / step);
}

btVector3 Free(bool x, bool y, bool z) {
    return btVector3(x ? 0 : 1, y ? 0 : 1, z ? 0 : 1);
}

}  // namespace

bool MovedOnlyByItsNode(const RigidBody& body) {
    const RigidBodyConstraints& c = body.Constraints();
    return body.IsKinematic() || (c.freezePositionX && c.freezePositionY && c.freezePositionZ &&
                                  c.freezeRotationX && c.freezeRotationY && c.freezeRotationZ);
}

bool Unfollowed(const btRigidBody& body) {
    return body.isKinematicObject() && body.getActivationState() == ISLAND_SLEEPING;
}

void Speeds(const btRigidBody& body, float step, btVector3& linear, btVector3& angular) {
    if (Unfollowed(body)) {
        btTransformUtil::calculateVelocity(body.getInterpolationWorldTransform(),
                                           body.getWorldTransform(), step, linear, angular);
    } else {
        linear = body.getLinearVelocity();
        angular = body.getAngularVelocity();
    }
}

void ApplyMotion(const RigidBody& body, BodyState& state, const Vec3& gravity, float step) {
    btRigidBody& r = *state.body;
    if (MovedOnlyByItsNode(body)) {
        // A dynamic body frozen on every axis behaves as a kinematic one placed by teleports: it
        // pushes with no speed and nothing moves it. As one it stays out of the islands, the
        // solver and the integration, which is most of the cost of a lane of traffic.
        r.setMassProps(0, btVector3(0, 0, 0));
        r.setCollisionFlags(r.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        if (body.IsKinematic()) {
            r.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            r.forceActivationState(ACTIVE_TAG);
        }
        r.setLinearVelocity(btVector3(0, 0, 0));
        r.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        const float mass = SanitisedMass(body, state);
        r.setMassProps(mass, state.unitInertia * mass);
        r.setCollisionFlags(r.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        if (r.getActivationState() == DISABLE_DEACTIVATION) r.forceActivationState(ACTIVE_TAG);
        r.activate(true);
    }
    const RigidBodyConstraints& c = body.Constraints();
    r.setLinearFactor(Free(c.freezePositionX, c.freezePositionY, c.freezePositionZ));
    r.setAngularFactor(Free(c.freezeRotationX, c.freezeRotationY, c.freezeRotationZ));
    // Bullet's factors only scale what forces and contacts add; a body frozen while it moves would
    // go on moving along the frozen axes.
    r.setLinearVelocity(r.getLinearVelocity() * r.getLinearFactor());
    r.setAngularVelocity(r.getAngularVelocity() * r.getAngularFactor());
    r.updateInertiaTensor();
    ApplyGravity(body, state, gravity);
    ApplyDamping(body, state, step);
}

void ApplyGravity(const RigidBody& body, BodyState& state, const Vec3& gravity) {
    btRigidBody& r = *state.body;
    if (body.UseGravity()) {
        r.setFlags(r.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        r.setGravity(ToBullet(gravity));
    } else {
        r.setFlags(r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        r.setGravity(btVector3(0, 0, 0));
    }
}

void ApplyDamping(const RigidBody& body, BodyState& state, float step) {
    const float linear = SanitisedDrag(body, state, body.Drag(), "drag");
    const float angular = SanitisedDrag(body, state, body.AngularDrag(), "angular drag");
    state.body->setDamping(BulletDamping(linear, step), BulletDamping(angular, step));
}

}  // namespace scurry
