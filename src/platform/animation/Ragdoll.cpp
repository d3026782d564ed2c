/*
 * Switches a skeleton between following its animation and falling under physics, from the hips
 * down.
 */
#include "platform/animation/Ragdoll.h"

#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace scurry {

void SetBonesLimp(Node& hips, bool limp) {
    const GameObject& root = hips.GetGameObject();
    for (Collider* collider : root.GetComponentsInChildren<Collider>())
        collider->SetEnabled(limp);
    // Kinematic is the inverse of limp: limp true gives dynamic bodies.
    for (RigidBody* body : root.GetComponentsInChildren<RigidBody>())
        body->SetIsKinematic(!limp);
}

}  // namespace scurry
