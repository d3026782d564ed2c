/*
 * Answers the broadphase's questions by following a proxy to its collision object and on to the
 * handle in the user pointer. The physics world then decides on pairs, and its layers serve as the
 * kinds.
 */
#include "platform/physics/detail/PairFilter.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/PhysicsHandle.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace scurry {

namespace {
// KindOf returns layer numbers as kinds, so both ranges must have the same size.
static_assert(GridBroadphase::Kinds::kCount == CollisionLayers::kCount);

const PhysicsHandle* HandleOf(const btBroadphaseProxy* proxy) {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object ? static_cast<const PhysicsHandle*>(object->getUserPointer()) : nullptr;
}
}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    const PhysicsHandle* handleA = HandleOf(a);
    const PhysicsHandle* handleB = HandleOf(b);
    if (!handleA || !handleB) return false;
    return physics.ShouldPair(*handleA, *handleB);
}

// A proxy without a handle counts as kind 0, though needBroadphaseCollision still refuses it.
int PairFilter::KindOf(const btBroadphaseProxy& proxy) const {
    const PhysicsHandle* handle = HandleOf(&proxy);
    return handle ? PhysicsWorld::LayerOf(*handle) : 0;
}

std::uint32_t PairFilter::PartnersOf(int kind) const {
    return physics.layers.Mask(kind);
}

}  // namespace scurry
