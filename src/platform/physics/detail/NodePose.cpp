#include "platform/physics/detail/NodePose.h"

namespace scurry {

Pose ReadPose(const Node& node) {
    return {node.Position(), node.Rotation()};
}

void WritePose(Node& node, const Pose& pose) {
    node.SetPosition(pose.position);
    node.SetRotation(pose.rotation);
}

}  // namespace scurry
