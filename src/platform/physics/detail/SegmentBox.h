// Where a line segment comes closest to a box: the core of capsule–box (and sphere–box) contacts
// and trigger overlaps, answered exactly and far more cheaply than the general convex search.
#pragma once

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <LinearMath/btTransform.h>

namespace scurry {

/// A capsule (or, with no length, a sphere) as a segment in world space and a radius.
struct RoundSegment {
    btVector3 a;
    btVector3 b;
    btScalar radius = 0;
};

/// A capsule or sphere shape at `pose` as its segment; false for any other shape.
bool AsRoundSegment(const btCollisionShape& shape, const btTransform& pose, RoundSegment& out);

/// The nearest points of the segment a–b and the box of half extents `half` centred at the
/// origin, all in the box's frame.
struct SegmentBoxGap {
    btScalar t = 0;  // along the segment: 0 at a, 1 at b
    btVector3 onSegment{0, 0, 0};
    btVector3 onBox{0, 0, 0};
    btScalar distanceSquared = 0;  // 0 when the segment meets the box
};

SegmentBoxGap ClosestToBox(const btVector3& a, const btVector3& b, const btVector3& half);

/// The squared distance from `point` to the box, and the box's point nearest to it.
btScalar PointToBox(const btVector3& point, const btVector3& half, btVector3& onBox);

/// For a segment that meets the box: the face that frees it with the least push along its axis.
struct FaceExit {
    int axis = 0;
    btScalar sign = 1;  // +1 for the face on the positive side
    btScalar push = 0;  // how far the segment must move out along the face normal
};

FaceExit LeastFaceExit(const btVector3& a, const btVector3& b, const btVector3& half);

/// The gap between a round segment and a box (the world pose of a box of half extents `half`):
/// the distance between their surfaces, negative when they overlap (then only an estimate, by
/// the box's face axes).
btScalar RoundSegmentBoxDistance(const RoundSegment& segment, const btTransform& box,
                                 const btVector3& half);

}  // namespace scurry
