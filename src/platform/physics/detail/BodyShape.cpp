/*
 * Turns a body's solid colliders into its collision shape, its centre-of-mass frame and its
 * inertia. Each collider is first placed relative to the body's node; then a single solid is used
 * directly, several become a compound, and none gives an empty shape. The Bullet body gets its new
 * shape before the old compound is freed, so it is not left pointing at a dead one.
 */
#include "platform/physics/detail/BodyShape.h"

#include "platform/physics/Collider.h"
#include "platform/physics/detail/BodyState.h"
#include "platform/physics/detail/ColliderState.h"
#include "platform/physics/detail/Convert.h"

namespace scurry {

namespace {

void SetFrame(BodyState& state, const btTransform& frame) {
    state.offset = frame;
    state.offsetInverse = frame.inverse();
}

// A lone collider is the body's shape itself, its frame the body frame: cheaper contacts than a
// compound of one.
void UseLoneShape(BodyState& state, ColliderState& solid) {
    SetFrame(state, solid.local);
    // Worked out for a mass of 1; ApplyMotion multiplies it by the real mass.
    solid.shape->calculateLocalInertia(1, state.unitInertia);
    state.body->setCollisionShape(solid.shape.get());
    state.compound.reset();
}

// Mass is shared by volume; the body frame sits at the centre of mass, along the principal axes
// of inertia.
void UseCompound(BodyState& state, const std::vector<ColliderState*>& solids) {
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(solids.size()));
    std::vector<btScalar> shares;
    float volume = 0;
    for (const ColliderState* solid : solids) {
        compound->addChildShape(solid->local, solid->shape.get());
        shares.push_back(solid->volume);
        volume += solid->volume;
    }
    // The shares must add up to 1 for the inertia to be per kilogram: volumes of 1 and 3 become
    // 0.25 and 0.75.
    for (btScalar& share : shares)
        share /= volume;
    btTransform principal;
    compound->calculatePrincipalAxisTransform(shares.data(), principal, state.unitInertia);
    SetFrame(state, principal);
    // The children were added in the node's frame; this moves them into the new body frame so that
    // they stay put in the world. Bounds are recomputed once afterwards, not for each child.
    for (int i = 0; i < compound->getNumChildShapes(); ++i)
        compound->updateChildTransform(i, state.offsetInverse * compound->getChildTransform(i),
                                       false);
    compound->recalculateLocalAabb();
    state.body->setCollisionShape(compound.get());
    state.compound = std::move(compound);
}

}  // namespace

btTransform ColliderFrame(const Collider& collider) {
    const Node& node = collider.GetNode();
    const btTransform offset(btQuaternion::getIdentity(),
                             ToBullet(node.LossyScale() * collider.Center()));
    return NodePose(node) * offset;
}

void BuildBodyShape(const Node& bodyNode, BodyState& state,
                    const std::vector<ColliderState*>& solids) {
    const btTransform toBody = NodePose(bodyNode).inverse();
    for (ColliderState* solid : solids)
        solid->local = toBody * ColliderFrame(*solid->handle.collider);
    if (solids.size() == 1) return UseLoneShape(state, *solids.front());
    if (!solids.empty()) return UseCompound(state, solids);
    SetFrame(state, btTransform::getIdentity());
    state.unitInertia = btVector3(0.1f, 0.1f, 0.1f);
    state.body->setCollisionShape(&state.emptyShape);
    state.compound.reset();
}

}  // namespace scurry
