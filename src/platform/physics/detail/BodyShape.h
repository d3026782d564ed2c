// The shape of a body made of its solid colliders, and where its centre of mass sits.
#pragma once

#include <LinearMath/btTransform.h>

#include <vector>

namespace scurry {

class Collider;
class Node;
struct BodyState;
struct ColliderState;

/// The collider's frame (its node's world pose moved by the scaled centre), without scale.
btTransform ColliderFrame(const Collider& collider);

/// Gives the body the shape of `solids` (whose own shapes are built), sets its frame within its
/// node (at the centre of mass) and its inertia per kilogram. Without solids the body gets an
/// empty shape.
void BuildBodyShape(const Node& bodyNode, BodyState& state,
                    const std::vector<ColliderState*>& solids);

}  // namespace scurry
