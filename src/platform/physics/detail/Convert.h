// Conversions between the engine's glm types and Bullet's.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Node.h"
#include "platform/physics/detail/NodePose.h"

#include <LinearMath/btTransform.h>

namespace scurry {

inline btVector3 ToBullet(const Vec3& v) {
    return {v.x, v.y, v.z};
}
// Normalizing removes drift in length, which Bullet's rotations must not have. The quaternion must
// not be zero, since its length is the divisor.
inline btQuaternion ToBullet(const Quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w).normalized();
}
inline btTransform ToBullet(const Vec3& position, const Quat& rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}

inline Vec3 ToVec3(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quat ToQuat(const btQuaternion& q) {
    // The order changes here: glm's constructor takes w first, while Bullet's takes it last.
    // Passing them straight through would compile and give a wrong rotation.
    return Quat(q.w(), q.x(), q.y(), q.z());
}

inline btTransform ToBullet(const Pose& pose) {
    return ToBullet(pose.position, pose.rotation);
}

/// A node's world pose without its scale.
inline btTransform NodePose(const Node& node) {
    return ToBullet(ReadPose(node));
}

}  // namespace scurry
