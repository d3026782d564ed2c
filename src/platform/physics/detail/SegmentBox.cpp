#include "platform/physics/detail/SegmentBox.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace scurry {

bool AsRoundSegment(const btCollisionShape& shape, const btTransform& pose, RoundSegment& out) {
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        out.a = out.b = pose.getOrigin();
        out.radius = static_cast<const btSphereShape&>(shape).getRadius();
        return true;
    }
    if (shape.getShapeType() != CAPSULE_SHAPE_PROXYTYPE) return false;
    const auto& capsule = static_cast<const btCapsuleShape&>(shape);
    const btVector3 along =
        pose.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
    out.a = pose.getOrigin() - along;
    out.b = pose.getOrigin() + along;
    out.radius = capsule.getRadius();
    return true;
}

btScalar PointToBox(const btVector3& point, const btVector3& half, btVector3& onBox) {
    for (int i = 0; i < 3; ++i)
        onBox[i] = std::clamp(point[i], -half[i], half[i]);
    return (point - onBox).length2();
}

SegmentBoxGap ClosestToBox(const btVector3& a, const btVector3& b, const btVector3& half) {
    // The squared gap of a point on the segment is a sum over the axes of its excess beyond the
    // box: convex in t, and quadratic between the values of t where a coordinate crosses a face
    // plane. Its least value lies at one of those crossings or at a piece's own minimum.
    const btVector3 d = b - a;
    btScalar cuts[8];
    int count = 0;
    cuts[count++] = 0;
    cuts[count++] = 1;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0) continue;
        for (const btScalar face : {-half[i], half[i]}) {
            const btScalar t = (face - a[i]) / d[i];
            if (t > 0 && t < 1) cuts[count++] = t;
        }
    }
    // At most eight values: sorted in place.
    for (int i = 1; i < count; ++i)
        for (int k = i; k > 0 && cuts[k] < cuts[k - 1]; --k)
            std::swap(cuts[k], cuts[k - 1]);

    SegmentBoxGap best;
    best.distanceSquared = PointToBox(a, half, best.onBox);
    best.onSegment = a;
    auto consider = [&](btScalar t) {
        const btVector3 p = a + d * t;
        btVector3 onBox;
        const btScalar gap = PointToBox(p, half, onBox);
        if (gap < best.distanceSquared) best = {t, p, onBox, gap};
    };
    for (int k = 0; k + 1 < count; ++k) {
        const btScalar low = cuts[k], high = cuts[k + 1];
        consider(high);
        if (!(high > low)) continue;
        const btScalar middle = 0.5f * (low + high);
        btScalar slope = 0, curve = 0;  // of half the squared gap, at t = 0, for this piece
        for (int i = 0; i < 3; ++i) {
            const btScalar x = a[i] + d[i] * middle;
            if (x > half[i]) {
                slope += (a[i] - half[i]) * d[i];
                curve += d[i] * d[i];
            } else if (x < -half[i]) {
                slope += (a[i] + half[i]) * d[i];
                curve += d[i] * d[i];
            }
        }
        if (curve > 0) consider(std::clamp(-slope / curve, low, high));
    }
    return best;
}

btScalar RoundSegmentBoxDistance(const RoundSegment& segment, const btTransform& box,
                                 const btVector3& half) {
    const btVector3 a = box.invXform(segment.a);
    const btVector3 b = box.invXform(segment.b);
    const SegmentBoxGap gap = ClosestToBox(a, b, half);
    if (gap.distanceSquared > 0) return btSqrt(gap.distanceSquared) - segment.radius;
    return -LeastFaceExit(a, b, half).push - segment.radius;
}

FaceExit LeastFaceExit(const btVector3& a, const btVector3& b, const btVector3& half) {
    FaceExit best;
    best.push = BT_LARGE_FLOAT;
    for (int i = 0; i < 3; ++i) {
        const btScalar up = half[i] - std::min(a[i], b[i]);
        const btScalar down = half[i] + std::max(a[i], b[i]);
        if (up < best.push) best = {i, 1, up};
        if (down < best.push) best = {i, -1, down};
    }
    return best;
}

}  // namespace scurry
