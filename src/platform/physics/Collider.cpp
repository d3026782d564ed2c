/*
 * Ties a collider to the physics world. The first enabling registers it there, which creates its
 * state and sets the physics pointer; later changes are queued and take effect when the world next
 * refreshes, before a step. Until that first enabling, setters only store their values.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/detail/ColliderState.h"

namespace scurry {

ColliderState::ColliderState(Collider& ownerCollider) {
    handle.collider = &ownerCollider;
}

Collider::Collider() = default;

Collider::~Collider() {
    // Null when the collider was never enabled, or when the physics world went first and cleared
    // it.
    if (physics) physics->ColliderDestroyed(*this);
}

void Collider::Fields(FieldVisitor& f) {
    Behaviour::Fields(f);
    f("isTrigger", isTrigger);
    f("center", center);
}

void Collider::OnEnable() {
    GetScene()->GetWorld().Service<PhysicsWorld>().ColliderEnabled(*this);
}

void Collider::OnDisable() {
    // The shape stays as built; this queues a new placement, which comes out as None unless the
    // collider is enabled again by then.
    if (physics) physics->ColliderChanged(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger == trigger) return;
    isTrigger = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const Vec3& local) {
    center = local;
    ShapeChanged();
}

RigidBody* Collider::AttachedRigidBody() const {
    for (const Node* node = &GetNode(); node; node = node->Parent())
        if (auto* body = node->GetGameObject().GetComponent<RigidBody>()) return body;
    return nullptr;
}

bool Collider::IsInSimulation() const {
    return state && state->placement != Placement::None;
}

void Collider::ShapeChanged() {
    // State and physics are set and cleared together, so this check covers the physics pointer
    // used below.
    if (!state) return;
    state->shapeDirty = true;
    physics->ColliderChanged(*this);
}

}  // namespace scurry
