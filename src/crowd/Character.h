// One member of the crowd.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/physics/RigidBody.h"

namespace scurry {

class Character : public Behaviour {
    SCURRY_COMPONENT(Character)

  public:
    /// The main rigid body on the member's root node.
    Ref<RigidBody> rigid;
    /// Root bone of the ragdoll skeleton.
    Ref<Node> hips;

    void Fields(FieldVisitor& f) override {
        Behaviour::Fields(f);
        f("rigid", rigid);
        f("hips", hips);
    }

    /// Freezes the main body so that physics no longer moves the member (boarding the bus).
    void StopPhysics() {
        if (rigid) rigid->SetIsKinematic(true);
    }
};

}  // namespace scurry
