/*
 * Resolves a contact to one object, the same for every collider of a body.
 */
#include "platform/physics/Collision.h"

#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace scurry {

GameObject& Collision::GetGameObject() const {
    return rigidBody ? rigidBody->GetGameObject() : collider->GetGameObject();
}

}  // namespace scurry
