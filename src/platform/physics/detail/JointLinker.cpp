/*
 * Turns a joint's anchor, axis and limits into a constraint, with one frame for each side.
 * LinkJoint works out the joint frame on its own node, and has TakeRestPose fix the other side's
 * frame in the state unless KnowsRestFor finds one already taken against the same body. The
 * constraint goes back in the JointLink, while the state records the bodies and generations it was
 * built for.
 */
#include "platform/physics/detail/JointLinker.h"

#include "platform/physics/Joint.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/detail/BodyState.h"
#include "platform/physics/detail/ConstraintFactory.h"
#include "platform/physics/detail/Convert.h"
#include "platform/physics/detail/JointState.h"

namespace scurry {

namespace {

// A frame taken in the world doesn't serve a body, nor the reverse; between bodies the instance id
// decides.
bool KnowsRestFor(const JointState& state, const RigidBody* connected) {
    return state.hasConnectedFrame && state.frameInWorld == !connected &&
           (!connected || state.frameBodyId == connected->GetInstanceID());
}

// Keeps the joint frame in the connected body's node frame (or the world's) as it is now.
std::optional<Vec3> TakeRestPose(const Joint& joint, JointState& state,
                                 const btTransform& worldFrame, const RigidBody* connected) {
    state.hasConnectedFrame = true;
    state.frameInWorld = !connected;
    state.frameBodyId = connected ? connected->GetInstanceID() : 0;
    const btTransform toConnected =
        connected ? NodePose(connected->GetNode()).inverse() : btTransform::getIdentity();
    state.connectedFrame = toConnected * worldFrame;
    if (joint.AutoConfigureConnectedAnchor()) {
        const Vec3 worldAnchor = ToVec3(worldFrame.getOrigin());
        return connected ? connected->GetNode().InverseTransformPoint(worldAnchor) : worldAnchor;
    }
    // A joint with its own connected anchor keeps the rotation just worked out and replaces the
    // origin alone, so the two anchors may start apart.
    const Vec3 anchor = connected ? connected->GetNode().TransformPoint(joint.ConnectedAnchor())
                                  : joint.ConnectedAnchor();
    state.connectedFrame.setOrigin(toConnected * ToBullet(anchor));
    return std::nullopt;
}

}  // namespace

JointLink LinkJoint(const Joint& joint, JointState& state, const RigidBody& body,
                    const BodyState& bodyState, const RigidBody* connected,
                    const BodyState* connectedState) {
    const JointLimits limits = joint.Limits();
    const Node& node = joint.GetNode();
    // A btTransform holds no scale, so the node's goes into the anchor: (0, 1, 0) under a scale of
    // 2 becomes (0, 2, 0).
    const btTransform ownFrame(JointBasis(limits, joint.Axis()),
                               ToBullet(node.LossyScale() * joint.Anchor()));
    JointLink link;
    if (!KnowsRestFor(state, connected))
        link.connectedAnchor = TakeRestPose(joint, state, NodePose(node) * ownFrame, connected);
    // Bullet wants each frame in its body's centre-of-mass frame.
    const btTransform frameA = bodyState.offsetInverse * ownFrame;
    // A non-null `connected` needs a non-null `connectedState`, which is read without a check.
    const btTransform frameB =
        connected ? connectedState->offsetInverse * state.connectedFrame : state.connectedFrame;
    btRigidBody& other = connected ? *connectedState->body : btTypedConstraint::getFixedBody();
    link.constraint = BuildConstraint(limits, *bodyState.body, other, frameA, frameB);
    state.body = &body;
    state.connected = connected;
    state.bodyGeneration = bodyState.generation;
    state.connectedGeneration = connected ? connectedState->generation : -1;
    return link;
}

}  // namespace scurry
