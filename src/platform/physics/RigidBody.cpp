/*
 * Keeps a body's settings and hands them to the physics world, and acts on the Bullet body behind
 * it while that is simulated. Setters store the value first, so that the physics world, told
 * afterwards, can read it back; before there is one, the value just waits here. Poses go through
 * the node, then to Bullet. Changing speeds or adding forces does nothing to a kinematic body or
 * one out of the world.
 */
#include "platform/physics/RigidBody.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/BodyMotion.h"
#include "platform/physics/detail/BodyState.h"
#include "platform/physics/detail/Convert.h"

namespace scurry {

// The handle keeps this object's own address, so a state must stay where it was made.
BodyState::BodyState(RigidBody& owner) {
    handle.body = &owner;
    handle.bodyState = this;
}

void RigidBodyConstraints::Fields(FieldVisitor& f) {
    f("freezePositionX", freezePositionX);
    f("freezePositionY", freezePositionY);
    f("freezePositionZ", freezePositionZ);
    f("freezeRotationX", freezeRotationX);
    f("freezeRotationY", freezeRotationY);
    f("freezeRotationZ", freezeRotationZ);
}

RigidBody::RigidBody() = default;

RigidBody::~RigidBody() {
    if (physics) physics->BodyDestroyed(*this);
}

void RigidBody::Fields(FieldVisitor& f) {
    Behaviour::Fields(f);
    f("mass", mass);
    f("drag", drag);
    f("angularDrag", angularDrag);
    f("useGravity", useGravity);
    f("isKinematic", isKinematic);
    f("constraints", constraints);
}

void RigidBody::OnEnable() {
    GetScene()->GetWorld().Service<PhysicsWorld>().BodyEnabled(*this);
}

void RigidBody::OnDisable() {
    if (physics) physics->BodyDisabled(*this);
}

void RigidBody::SetMass(float kilograms) {
    mass = kilograms;
    if (physics) physics->BodyMotionChanged(*this);
}

void RigidBody::SetDrag(float perSecond) {
    drag = perSecond;
    if (physics) physics->BodyMotionChanged(*this);
}

void RigidBody::SetAngularDrag(float perSecond) {
    angularDrag = perSecond;
    if (physics) physics->BodyMotionChanged(*this);
}

void RigidBody::SetIsKinematic(bool kinematic) {
    // Setting the flag to what it already is does not reach the physics world; the other setters
    // report each call.
    if (isKinematic == kinematic) return;
    isKinematic = kinematic;
    if (physics) physics->BodyMotionChanged(*this);
}

void RigidBody::SetUseGravity(bool use) {
    useGravity = use;
    if (physics) physics->BodyMotionChanged(*this);
}

void RigidBody::SetConstraints(const RigidBodyConstraints& value) {
    constraints = value;
    if (physics) physics->BodyMotionChanged(*this);
}

Vec3 RigidBody::Position() const {
    return GetNode().Position();
}

void RigidBody::SetPosition(const Vec3& world) {
    Node& node = GetNode();
    node.SetPosition(world);
    if (!IsSimulated()) return;
    const Quat rotation = node.Rotation();
    btRigidBody& body = *state->body;
    // Bullet's frame sits at the centre of mass, not at the node: a node at (0, 2, 0), unrotated,
    // with an offset of (0, 0.5, 0) gives (0, 2.5, 0).
    const btTransform pose = ToBullet(world, rotation) * state->offset;
    body.setWorldTransform(pose);
    // Speeds may read a velocity out of the gap between these two transforms; keeping them equal
    // makes the jump count as no motion.
    body.setInterpolationWorldTransform(pose);
    // Forced, since without it Bullet's activate leaves kinematic bodies as they are.
    body.activate(true);
    // Noted here so that this move is not taken later for other code moving the node.
    state->synced = {world, rotation};
}

Quat RigidBody::Rotation() const {
    return GetNode().Rotation();
}

void RigidBody::SetRotation(const Quat& world) {
    Node& node = GetNode();
    node.SetRotation(world);
    if (!IsSimulated()) return;
    const Vec3 position = node.Position();
    btRigidBody& body = *state->body;
    const btTransform pose = ToBullet(position, world) * state->offset;
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    // The world-space inertia depends on the rotation, so it must follow the new one; SetPosition
    // has no need of this.
    body.updateInertiaTensor();
    body.activate(true);
    state->synced = {position, node.Rotation()};
}

Vec3 RigidBody::Velocity() const {
    if (!IsSimulated()) return Vec3(0);
    btVector3 linear, angular;
    Speeds(*state->body, physics->dampingStep, linear, angular);
    return ToVec3(linear);
}

void RigidBody::SetVelocity(const Vec3& worldUnitsPerSecond) {
    if (!IsDynamicInWorld()) return;
    btRigidBody& body = *state->body;
    // Frozen axes keep still: Bullet moves by the velocity whatever the linear factor says.
    body.setLinearVelocity(ToBullet(worldUnitsPerSecond) * body.getLinearFactor());
    body.activate(true);
}

Vec3 RigidBody::AngularVelocity() const {
    if (!IsSimulated()) return Vec3(0);
    btVector3 linear, angular;
    Speeds(*state->body, physics->dampingStep, linear, angular);
    return ToVec3(angular);
}

void RigidBody::SetAngularVelocity(const Vec3& radiansPerSecond) {
    if (!IsDynamicInWorld()) return;
    btRigidBody& body = *state->body;
    // Frozen axes have a factor of 0: (1, 2, 3) with X and Z frozen becomes (0, 2, 0).
    body.setAngularVelocity(ToBullet(radiansPerSecond) * body.getAngularFactor());
    body.activate(true);
}

void RigidBody::AddForce(const Vec3& force, ForceMode mode) {
    if (!IsDynamicInWorld()) return;
    btRigidBody& body = *state->body;
    const btVector3 f = ToBullet(force);
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides by the mass again: 3 units/s² on 2 kg is applied as 6 and still
            // yields 3.
            body.applyCentralForce(f * body.getMass());
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            // Applies the linear factor by hand, as setLinearVelocity does not, while Bullet's
            // force and impulse calls do.
            body.setLinearVelocity(body.getLinearVelocity() + f * body.getLinearFactor());
            break;
    }
    body.activate(true);
}

void RigidBody::AddExplosionForce(float force, const Vec3& centre, float radius,
                                  float upwardModifier, ForceMode mode) {
    if (!IsDynamicInWorld()) return;
    const Vec3 target = ToVec3(state->body->getCenterOfMassPosition());
    const float distance = glm::length(target - centre);
    if (radius > 0 && distance >= radius) return;
    // With a force of 100 and a radius of 10, a body 4 away gets 60.
    const float strength = radius > 0 ? force * (1 - distance / radius) : force;
    // Lowering the centre tilts the push upwards but leaves the falloff alone: a target at (3, 0,
    // 0) from the centre with a modifier of 4 gives (3, 4, 0), so the direction is (0.6, 0.8, 0).
    const Vec3 away = target - (centre - Vec3(0, upwardModifier, 0));
    const float length = glm::length(away);
    // A body right at the (lowered) centre is pushed straight up.
    const Vec3 direction = length > 1e-6f ? away / length : WorldUp();
    AddForce(direction * strength, mode);
}

bool RigidBody::IsSimulated() const {
    return state && state->inWorld;
}

bool RigidBody::IsSleeping() const {
    // A kinematic body never sleeps: one Bullet does not follow is still moved by its node.
    return IsSimulated() && !isKinematic && state->body->getActivationState() == ISLAND_SLEEPING;
}

// Goes by the setting, so a dynamic body frozen on every axis passes too.
bool RigidBody::IsDynamicInWorld() const {
    return !isKinematic && IsSimulated();
}

}  // namespace scurry
