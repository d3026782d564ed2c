// Makes the physics components known to the data loader by name.
#pragma once

namespace scurry {

class ComponentRegistry;

/// Registers RigidBody, the colliders and the joints.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace scurry
