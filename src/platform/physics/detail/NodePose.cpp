#include "platform/physics/detail/NodePose.h"

namespace scurry {

Pose ReadPose(const Node& node) {
    // The node keeps its world pose until it or an ancestor moves: the static colliders and the
    // sleeping bodies read each step cost nothing.
    return {node.Position(), node.Rotation()};
}

void WritePose(Node& node, const Pose& pose) {
    node.SetPosition(pose.position);
    node.SetRotation(pose.rotation);
}

}  // namespace scurry
