#include "platform/physics/detail/PairFilter.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/PhysicsHandle.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace scurry {

namespace {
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

}  // namespace scurry
