// A node's world position and rotation together, as the physics keeps and compares them.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Node.h"

namespace scurry {

struct Pose {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
};

/// The same pose as Node::Position() and Node::Rotation().
Pose ReadPose(const Node& node);

/// Sets the node's local pose so that its world pose is the one given. Under an ancestor scaled
/// to zero the position cannot be reached and is left as it was.
void WritePose(Node& node, const Pose& pose);

}  // namespace scurry
