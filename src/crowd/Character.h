// The body of one crowd member: an animated figure with a main capsule and rigid body over a
// ragdoll skeleton, and the place where the crowd meets the level through physics (vehicles,
// near misses, pickups, boats and water).
//
// Three body states, told apart by the main rigid body's kinematic flag:
//   alive     main collider, animator and dynamic main body live; bones off and kinematic;
//   ragdoll   main collider and animator off, main body kinematic; bones on and dynamic;
//   boarding  main body kinematic, the rest as it was (the bus carries the member).
// Every contact is ignored while the main body is kinematic or the crowd is not activated.
#pragma once

#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Node.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/SkinnedMeshRenderer.h"

#include <vector>

namespace scurry {

class Collider;
class Player;

class Character final : public Behaviour {
    SCURRY_COMPONENT(Character)

  public:
    /// The crowd this member belongs to; it stays set after the member is lost.
    Ref<Player> parentScript;
    /// The figure's renderer; every material turns grey on a loss.
    Ref<SkinnedMeshRenderer> skin;
    /// The main rigid body on the root node; the crowd places it every physics step.
    Ref<RigidBody> rigid;
    Ref<Animator> anim;
    Ref<CapsuleCollider> col;
    /// Root bone of the ragdoll: the bones are this node and its active descendants.
    Ref<Node> hips;
    /// The member's formation slot in the crowd's `possiblePositions`.
    int positionID = 0;
    /// Current offset from the crowd centre, world axes; glides to the slot every frame.
    Vec3 actualDecal{0, 0, 0};

    void Fields(FieldVisitor& f) override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnTriggerStay(Collider& other) override;

    void TurnOffRagdoll();
    void TurnOnRagdoll();
    void SetCharacterGrey();
    /// The same impulse on every bone: `force` along the line from `origin` to the member.
    void Explode(Vec3 origin, float force);
    /// Grows from nothing to the template's scale.
    void ScaleUp();
    void StopPhysics();

    /// Seconds of boat cover left.
    float BoatTimer() const { return boatTimer; }
    /// Seconds spent in water without boat cover since the last boat.
    float SinkTimer() const { return sinkTimer; }

  private:
    /// The contacts count: the member is alive and its crowd activated.
    bool TakesContacts() const;
    std::vector<Collider*> BoneColliders() const;
    std::vector<RigidBody*> BoneBodies() const;

    float boatTimer = 0;
    float sinkTimer = 0;
};

}  // namespace scurry
