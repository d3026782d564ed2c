#include "platform/physics/detail/NodePose.h"

#include <vector>

namespace scurry {

Pose ReadPose(const Node& node) {
    Pose pose{node.LocalPosition(), node.LocalRotation()};
    for (const Node* n = node.Parent(); n; n = n->Parent()) {
        pose.position = n->LocalPosition() + n->LocalRotation() * (n->LocalScale() * pose.position);
        pose.rotation = n->LocalRotation() * pose.rotation;
    }
    pose.rotation = glm::normalize(pose.rotation);
    return pose;
}

void WritePose(Node& node, const Pose& pose) {
    thread_local std::vector<const Node*> ancestors;
    ancestors.clear();
    for (const Node* n = node.Parent(); n; n = n->Parent())
        ancestors.push_back(n);
    Vec3 position = pose.position;
    Quat rotation = pose.rotation;
    bool reachable = true;
    // Undo each ancestor's transform, from the root down.
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) {
        const Node& n = **it;
        const Quat undo = glm::inverse(n.LocalRotation());
        const Vec3 scale = n.LocalScale();
        reachable = reachable && scale.x != 0 && scale.y != 0 && scale.z != 0;
        if (reachable) position = (undo * (position - n.LocalPosition())) / scale;
        rotation = undo * rotation;
    }
    if (reachable) node.SetLocalPosition(position);
    node.SetLocalRotation(rotation);
}

}  // namespace scurry
