#include "platform/physics/detail/ContactFinder.h"

#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/detail/BodyState.h"
#include "platform/physics/detail/Convert.h"
#include "platform/physics/detail/PhysicsHandle.h"

namespace scurry {

namespace {

const PhysicsHandle& HandleOf(const btCollisionObject* object) {
    return *static_cast<const PhysicsHandle*>(object->getUserPointer());
}

// Which collider a contact point is on: the object's own, or one of its body's solids.
Collider* Resolve(const PhysicsHandle& handle, int childIndex) {
    if (handle.collider) return handle.collider;
    const std::vector<Collider*>& solids = handle.bodyState->solids;
    if (childIndex >= 0 && childIndex < static_cast<int>(solids.size())) return solids[childIndex];
    return solids.size() == 1 ? solids.front() : nullptr;
}

bool Dynamic(const RigidBody* body) {
    return body && !body->IsKinematic();
}

bool AddTouch(std::vector<Touch>& touches, Collider& first, const PhysicsHandle& firstHandle,
              Collider& second, const PhysicsHandle& secondHandle, int manifold, int point) {
    const bool trigger = first.IsTrigger() || second.IsTrigger();
    if (trigger ? !firstHandle.body && !secondHandle.body
                : !Dynamic(firstHandle.body) && !Dynamic(secondHandle.body))
        return false;
    const bool flip = first.GetInstanceID() > second.GetInstanceID();
    Touch& touch = touches.emplace_back();
    touch.a = flip ? &second : &first;
    touch.b = flip ? &first : &second;
    touch.bodyA = flip ? secondHandle.body : firstHandle.body;
    touch.bodyB = flip ? firstHandle.body : secondHandle.body;
    touch.idA = touch.a->GetInstanceID();
    touch.idB = touch.b->GetInstanceID();
    touch.trigger = trigger;
    touch.order = static_cast<int>(touches.size());
    touch.manifold = manifold;
    touch.firstPoint = point;
    touch.pointCount = 1;
    return true;
}

void ReadManifold(const btPersistentManifold& manifold, int index, std::vector<Touch>& touches) {
    const PhysicsHandle& first = HandleOf(manifold.getBody0());
    const PhysicsHandle& second = HandleOf(manifold.getBody1());
    // A manifold normally holds the points of one pair of colliders; the loop copes anyway.
    const Collider* lastA = nullptr;
    const Collider* lastB = nullptr;
    bool counting = false;
    for (int k = 0; k < manifold.getNumContacts(); ++k) {
        const btManifoldPoint& point = manifold.getContactPoint(k);
        Collider* a = Resolve(first, point.m_index0);
        Collider* b = Resolve(second, point.m_index1);
        if (!a || !b || a == b) {
            counting = false;
        } else if (counting && a == lastA && b == lastB) {
            ++touches.back().pointCount;
        } else {
            counting = AddTouch(touches, *a, first, *b, second, index, k);
            lastA = a;
            lastB = b;
        }
    }
}

// A kinematic body's velocity comes from its move during the step just taken; a dynamic one's
// is taken before the step, since the solver has already pushed the two apart.
Vec3 MeetingVelocity(const PhysicsHandle& handle) {
    if (!handle.body) return Vec3(0);
    return handle.body->IsKinematic() ? ToVec3(handle.bodyState->body->getLinearVelocity())
                                      : handle.bodyState->velocityBeforeStep;
}

}  // namespace

void FindTouches(btCollisionDispatcher& dispatcher, std::vector<Touch>& touches) {
    touches.clear();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
        ReadManifold(*dispatcher.getManifoldByIndexInternal(i), i, touches);
}

void ReadContacts(btCollisionDispatcher& dispatcher, const Touch& touch, ContactEvent& event) {
    const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(touch.manifold);
    const PhysicsHandle& first = HandleOf(manifold.getBody0());
    const PhysicsHandle& second = HandleOf(manifold.getBody1());
    const bool flip =
        Resolve(first, manifold.getContactPoint(touch.firstPoint).m_index0) != touch.a;
    for (int k = touch.firstPoint; k < touch.firstPoint + touch.pointCount; ++k) {
        const btManifoldPoint& point = manifold.getContactPoint(k);
        // Bullet's normal points from the manifold's second object towards its first.
        const Vec3 normal = ToVec3(point.m_normalWorldOnB);
        event.contacts.push_back(
            {.point = 0.5f * (ToVec3(point.m_positionWorldOnA) + ToVec3(point.m_positionWorldOnB)),
             .normal = flip ? -normal : normal,
             .separation = point.getDistance()});
    }
    event.velocityA = MeetingVelocity(flip ? second : first);
    event.velocityB = MeetingVelocity(flip ? first : second);
}

}  // namespace scurry
