#include "platform/physics/detail/ContactFinder.h"

#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/detail/BodyState.h"
#include "platform/physics/detail/Convert.h"
#include "platform/physics/detail/PhysicsHandle.h"
#include "platform/physics/detail/SegmentBox.h"
#include "platform/physics/detail/SolidDispatcher.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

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

// Bullet keeps a point while the shapes are a little apart (the wider its margins, the longer), so
// its mere presence says little. It measured the point as the step began; the shapes touch if
// they were within the contact offset then (the solver pushed them apart during the step) or are
// now, where the step has brought them.
bool Touching(const btPersistentManifold& manifold, const btManifoldPoint& point) {
    if (point.getDistance() <= kContactOffset) return true;
    const btVector3 onA = manifold.getBody0()->getWorldTransform() * point.m_localPointA;
    const btVector3 onB = manifold.getBody1()->getWorldTransform() * point.m_localPointB;
    return (onA - onB).dot(point.m_normalWorldOnB) <= kContactOffset;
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
        if (!a || !b || a == b || !Touching(manifold, point)) {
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

btVector3 BoxHalf(const btConvexShape& box) {
    return static_cast<const btBoxShape&>(box).getHalfExtentsWithMargin();
}

// Whether two convex shapes overlap or lie within the contact offset. A capsule or sphere against
// a box is measured exactly from its segment. Otherwise GJK on the shapes' cores
// (a capsule's segment, a sphere's centre, a box shrunk by its margin) measures the gap; the
// margins then round the cores out to the real shapes. Cores that overlap, or touch so closely
// that GJK cannot part them, overlap.
bool ConvexOverlap(const btConvexShape& a, const btTransform& atA, const btConvexShape& b,
                   const btTransform& atB) {
    if (RoundSegment round;
        b.getShapeType() == BOX_SHAPE_PROXYTYPE && AsRoundSegment(a, atA, round))
        return RoundSegmentBoxDistance(round, atB, BoxHalf(b)) <= kContactOffset;
    if (RoundSegment round;
        a.getShapeType() == BOX_SHAPE_PROXYTYPE && AsRoundSegment(b, atB, round))
        return RoundSegmentBoxDistance(round, atA, BoxHalf(a)) <= kContactOffset;
    btVector3 guess = atB.getOrigin() - atA.getOrigin();
    if (guess.fuzzyZero()) guess = btVector3(1, 0, 0);
    btGjkEpaSolver2::sResults result;
    if (!btGjkEpaSolver2::Distance(&a, atA, &b, atB, guess, result)) return true;
    return result.distance - a.getMargin() - b.getMargin() <= kContactOffset;
}

// Adds a touch between the trigger object and each collider of the other object it overlaps: a
// body's compound is tested child by child, since each child is a collider of its own.
void TestTrigger(const btCollisionObject& trigger, const btCollisionObject& other,
                 std::vector<Touch>& touches) {
    const PhysicsHandle& triggerHandle = HandleOf(&trigger);
    const PhysicsHandle& otherHandle = HandleOf(&other);
    const auto& triggerShape = *static_cast<const btConvexShape*>(trigger.getCollisionShape());
    const btTransform& triggerPose = trigger.getWorldTransform();
    const btCollisionShape& shape = *other.getCollisionShape();
    auto test = [&](const btCollisionShape& part, const btTransform& pose, int childIndex) {
        Collider* collider = Resolve(otherHandle, childIndex);
        if (!collider || !part.isConvex()) return;
        if (ConvexOverlap(triggerShape, triggerPose, static_cast<const btConvexShape&>(part), pose))
            AddTouch(touches, *triggerHandle.collider, triggerHandle, *collider, otherHandle, -1,
                     0);
    };
    if (!shape.isCompound()) return test(shape, other.getWorldTransform(), -1);
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
        test(*compound.getChildShape(i), other.getWorldTransform() * compound.getChildTransform(i),
             i);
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

void FindTriggerTouches(btOverlappingPairCache& pairs, std::vector<Touch>& touches) {
    const btBroadphasePairArray& all = pairs.getOverlappingPairArray();
    for (int i = 0; i < all.size(); ++i) {
        const auto& a = *static_cast<const btCollisionObject*>(all[i].m_pProxy0->m_clientObject);
        const auto& b = *static_cast<const btCollisionObject*>(all[i].m_pProxy1->m_clientObject);
        if (SolidDispatcher::IsTrigger(a)) {
            TestTrigger(a, b, touches);
        } else if (SolidDispatcher::IsTrigger(b)) {
            TestTrigger(b, a, touches);
        }
    }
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
