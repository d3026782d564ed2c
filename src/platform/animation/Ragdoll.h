// A ragdoll skeleton is a tree of bones under its hips: every bone carries a collider, a rigid
// body and (all but the hips) a CharacterJoint to its parent bone, on a collision layer whose
// bones ignore each other and the figure's main capsule. While the figure is animated the bone
// bodies are kinematic and follow the pose, with their colliders off; limp, the colliders come
// on and the bodies turn dynamic, and the joints hold the figure together as it falls.
#pragma once

namespace scurry {

class Node;

/// Switches the bones of `hips` and its active descendants (inactive objects are skipped):
/// limp, every bone collider enabled and every bone body dynamic; otherwise every collider
/// disabled and every body kinematic.
void SetBonesLimp(Node& hips, bool limp);

}  // namespace scurry
