#include "platform/physics/detail/NodePose.h"

namespace scurry {

Pose ReadPose(const Node& node) {
    // Node::Position() and Node::Rotation() each walk up the ancestors; one walk does for both,
    // with the same arithmetic in the same order. Physics reads a pose for every moving body and
    // collider each step, most of them deep in a character's bones.
    Pose pose{node.LocalPosition(), node.LocalRotation()};
    for (const Node* n = node.Parent(); n; n = n->Parent()) {
        pose.position = n->LocalPosition() + n->LocalRotation() * (n->LocalScale() * pose.position);
        pose.rotation = n->LocalRotation() * pose.rotation;
    }
    pose.rotation = glm::normalize(pose.rotation);
    return pose;
}

void WritePose(Node& node, const Pose& pose) {
    node.SetPosition(pose.position);
    node.SetRotation(pose.rotation);
}

}  // namespace scurry
