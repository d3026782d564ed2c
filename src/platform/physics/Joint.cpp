/*
 * Passes a joint's settings to the physics world, which builds the actual constraint. Changing the
 * connected body, an anchor or the axis drops the rest pose, so the pose at the next link becomes
 * the new one; other changes only have the link rebuilt. Before the first enabling there is no
 * state, and a setter just stores its value.
 */
#include "platform/physics/Joint.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/detail/JointState.h"

namespace scurry {

Joint::Joint() = default;

Joint::~Joint() {
    if (physics) physics->JointDestroyed(*this);
}

void Joint::Fields(FieldVisitor& f) {
    Behaviour::Fields(f);
    f("connectedBody", connectedBody);
    f("anchor", anchor);
    f("axis", axis);
    f("autoConfigureConnectedAnchor", autoConfigureConnectedAnchor);
    f("connectedAnchor", connectedAnchor);
    f("enableCollision", enableCollision);
}

void Joint::OnEnable() {
    GetScene()->GetWorld().Service<PhysicsWorld>().JointEnabled(*this);
}

void Joint::OnDisable() {
    if (physics) physics->JointChanged(*this);
}

RigidBody* Joint::ConnectedBody() const {
    return connectedBody.Get();
}

void Joint::SetConnectedBody(RigidBody* body) {
    connectedBody = body;
    RestChanged();
}

void Joint::SetAnchor(const Vec3& local) {
    anchor = local;
    RestChanged();
}

void Joint::SetAxis(const Vec3& local) {
    axis = local;
    RestChanged();
}

void Joint::SetConnectedAnchor(const Vec3& local) {
    connectedAnchor = local;
    RestChanged();
}

void Joint::SetAutoConfigureConnectedAnchor(bool automatic) {
    autoConfigureConnectedAnchor = automatic;
    RestChanged();
}

void Joint::SetEnableCollision(bool enable) {
    enableCollision = enable;
    LinkChanged();
}

bool Joint::IsLinked() const {
    // An enabled joint can lack a constraint, for instance while one of its bodies is out of the
    // simulation.
    return state && state->constraint;
}

void Joint::LinkChanged() {
    if (!state) return;
    // Makes the comparison with the body's generation fail, so the next refresh replaces the
    // constraint instead of keeping it.
    state->bodyGeneration = -1;
    physics->JointChanged(*this);
}

void Joint::RestChanged() {
    if (state) state->hasConnectedFrame = false;
    LinkChanged();
}

}  // namespace scurry
