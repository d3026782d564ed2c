#include "platform/physics/detail/CapsuleBoxAlgorithm.h"

#include "platform/physics/detail/SegmentBox.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <initializer_list>

namespace scurry {

namespace {

// A box and a capsule lying along it meet at both of the capsule's ends. An end that lies no
// further than this many radii beyond the nearest point gets a contact of its own, so that a
// limb lying on the ground rests on two points at once rather than rocking from one to another.
constexpr btScalar kEndReach = 1;
// A segment closer than this to the box counts as touching it, with no direction to part them.
constexpr btScalar kTouchingSquared = 1e-12f;

struct Contacts {
    const btTransform& box;
    btManifoldResult& result;
    btScalar reach;  // the manifold's: points further apart are dropped

    // `normal` from the box towards the capsule, box frame.
    void Add(const btVector3& normal, const btVector3& onBox, btScalar distance) const {
        if (distance < reach)
            result.addContactPoint(box.getBasis() * normal, box * onBox, distance);
    }
};

void Apart(const Contacts& contacts, const btVector3& a, const btVector3& b, const btVector3& half,
           btScalar radius, const SegmentBoxGap& gap) {
    const btScalar centres = btSqrt(gap.distanceSquared);
    contacts.Add((gap.onSegment - gap.onBox) / centres, gap.onBox, centres - radius);
    for (const btScalar end : {btScalar(0), btScalar(1)}) {
        if (gap.t == end) continue;
        const btVector3& point = end == 0 ? a : b;
        btVector3 onBox;
        const btScalar squared = PointToBox(point, half, onBox);
        if (!(squared > 0)) continue;
        const btScalar length = btSqrt(squared);
        if (length - centres <= kEndReach * radius)
            contacts.Add((point - onBox) / length, onBox, length - radius);
    }
}

// The segment runs into the box: both ends are pushed out through the face that frees it soonest.
void Sunk(const Contacts& contacts, const btVector3& a, const btVector3& b, const btVector3& half,
          btScalar radius) {
    const FaceExit exit = LeastFaceExit(a, b, half);
    btVector3 normal(0, 0, 0);
    normal[exit.axis] = exit.sign;
    for (const btVector3& point : {a, b}) {
        btVector3 onBox;
        PointToBox(point, half, onBox);
        onBox[exit.axis] = exit.sign * half[exit.axis];
        contacts.Add(normal, onBox, exit.sign * point[exit.axis] - half[exit.axis] - radius);
    }
}

}  // namespace

CapsuleBoxAlgorithm::CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                         const btCollisionObjectWrapper* first,
                                         const btCollisionObjectWrapper* second, bool boxFirst)
    : btActivatingCollisionAlgorithm(info, first, second), swapped(boxFirst) {
    const btCollisionObject* capsule = (swapped ? second : first)->getCollisionObject();
    const btCollisionObject* box = (swapped ? first : second)->getCollisionObject();
    // The manifold holds the capsule first: its points' second side is always the box.
    if (m_dispatcher->needsCollision(capsule, box))
        manifold = m_dispatcher->getNewManifold(capsule, box);
}

CapsuleBoxAlgorithm::~CapsuleBoxAlgorithm() {
    if (manifold) m_dispatcher->releaseManifold(manifold);
}

void CapsuleBoxAlgorithm::processCollision(const btCollisionObjectWrapper* first,
                                           const btCollisionObjectWrapper* second,
                                           const btDispatcherInfo&, btManifoldResult* result) {
    if (!manifold) return;
    const btCollisionObjectWrapper* capsule = swapped ? second : first;
    const btCollisionObjectWrapper* box = swapped ? first : second;
    RoundSegment segment;
    AsRoundSegment(*capsule->getCollisionShape(), capsule->getWorldTransform(), segment);
    const btVector3 half =
        static_cast<const btBoxShape*>(box->getCollisionShape())->getHalfExtentsWithMargin();
    const btTransform& pose = box->getWorldTransform();
    const btVector3 a = pose.invXform(segment.a);
    const btVector3 b = pose.invXform(segment.b);

    result->setPersistentManifold(manifold);
    const Contacts contacts{pose, *result, manifold->getContactBreakingThreshold()};
    const SegmentBoxGap gap = ClosestToBox(a, b, half);
    if (gap.distanceSquared > kTouchingSquared) {
        Apart(contacts, a, b, half, segment.radius, gap);
    } else {
        Sunk(contacts, a, b, half, segment.radius);
    }
    result->refreshContactPoints();
}

void CapsuleBoxAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    if (manifold) manifolds.push_back(manifold);
}

btCollisionAlgorithm* CapsuleBoxAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* first,
    const btCollisionObjectWrapper* second) {
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleBoxAlgorithm));
    return new (memory) CapsuleBoxAlgorithm(info, first, second, m_swapped);
}

}  // namespace scurry
