/*
 * Moves a member's offset towards its formation slot and turns physics contacts into game events
 * for the crowd. Nearly every handler first checks the tag of what was touched and whether the
 * member still takes contacts, then reports a hit, near miss, pickup or sinking to the crowd. The
 * ragdoll switches change the main body and the bones in opposite directions, and making the main
 * body kinematic is also what ends contact handling.
 */
#include "crowd/Character.h"

#include "crowd/Player.h"
#include "flow/GameManager.h"
#include "flow/PrefAndConst.h"
#include "haptics/HapticManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tweens.h"
#include "traffic/Car.h"
#include "traffic/Line.h"
#include "traffic/Multiplier.h"

namespace scurry {

namespace {
constexpr float kHitImpulse = 10;
constexpr float kBoatCover = 0.1f;  // seconds of cover after the last step on a boat
constexpr float kSinkTime = 0.1f;   // seconds in uncovered water before a member sinks
// The impulse comes from under the contact, below the members, so a hit member flies up and away.
constexpr float kHitOriginHeight = -1;

Car* CarOn(const GameObject& object) {
    return object.GetComponent<Car>();
}
}  // namespace

void Character::Fields(FieldVisitor& f) {
    Behaviour::Fields(f);
    f("skin", skin);
    f("rigid", rigid);
    f("anim", anim);
    f("col", col);
    f("hips", hips);
    f("positionID", positionID);
    f("actualDecal", actualDecal);
}

// Only the offset changes here, by at most speed times the frame time: at speed 5 and 0.02 s that
// is 0.1 units. The boat timer keeps falling below zero, which simply means no cover.
void Character::Update() {
    if (parentScript) {
        const Vec3 slot = parentScript->SlotPosition(positionID);
        actualDecal = MoveTowards(actualDecal, slot, parentScript->speed * Time::DeltaTime());
    }
    boatTimer -= Time::DeltaTime();
}

bool Character::TakesContacts() const {
    return rigid && !rigid->IsKinematic() && parentScript && parentScript->activated;
}

void Character::OnCollisionEnter(const Collision& collision) {
    GameObject& other = collision.GetGameObject();
    if (!other.CompareTag("Death") || !TakesContacts()) return;
    Car* car = CarOn(other);
    if (!car || !car->rigid) return;
    Player& crowd = *parentScript;
    // Gravity on the vehicle's body is what marks it as a wreck here.
    const bool wreck = car->rigid->UseGravity();
    if (!crowd.feverOn && !wreck) {
        // Without a contact point the member's own position is used, which puts the origin
        // straight below and sends the member straight up.
        const Vec3 contact =
            collision.contacts.empty() ? GetNode().Position() : collision.contacts.front().point;
        // The loss is reported before the push, since bones do not respond to an impulse while
        // they are kinematic.
        crowd.Percuted(*this);
        crowd.lastVehiculePercuted = car;
        Explode({contact.x, kHitOriginHeight, contact.z}, kHitImpulse);
    } else if (crowd.feverOn != wreck) {
        // A wreck knocked again outside fever, or a live vehicle smashed by a crowd in fever.
        car->CarDestroyed(GetNode().Position());
    }
}

// A near miss counts once the vehicle is behind the member, at a smaller x. The vehicle that last
// hit the crowd is left out, so a collision is not also rewarded as a close pass.
void Character::OnTriggerExit(Collider& other) {
    if (!other.GetGameObject().CompareTag("Death") || !TakesContacts()) return;
    const bool passed = other.GetNode().Position().x < GetNode().Position().x;
    if (passed && CarOn(other.GetGameObject()) != parentScript->lastVehiculePercuted.Get())
        parentScript->ReportClose();
}

// The trigger sits on a child, so the pickup is looked up on its parent. Several members can touch
// the same one, and the used flag keeps a spent pickup from adding followers again.
void Character::OnTriggerEnter(Collider& other) {
    if (!other.GetGameObject().CompareTag("Multiplier") || !TakesContacts()) return;
    Node* holder = other.GetNode().Parent();
    Multiplier* pickup = holder ? holder->GetGameObject().GetComponent<Multiplier>() : nullptr;
    if (!pickup || pickup->used) return;
    pickup->Disapear();
    const PrefAndConst& tuning = *PrefAndConst::instance;
    parentScript->CreateFollower(tuning.allMultipliers.at(pickup->skinID)->value);
    if (HapticManager* haptics = HapticManager::instance.Get())
        haptics->Haptic(HapticForce::Medium);
}

// Each boat contact renews 0.1 s of cover and clears the sinking time. Once cover runs out, water
// contact adds up, and the member is lost when it passes 0.1 s. Leaving the water does not clear
// that time; only a boat does. During fever the time still builds up, so a member over the limit
// is lost at the first uncovered water contact after fever ends.
void Character::OnTriggerStay(Collider& other) {
    if (!TakesContacts()) return;
    const GameObject& object = other.GetGameObject();
    if (object.CompareTag("Boat")) {
        boatTimer = kBoatCover;
        sinkTimer = 0;
        Node* holder = other.GetNode().Parent();
        Car* boat = holder ? CarOn(holder->GetGameObject()) : nullptr;
        if (boat && boat->parentScript) boat->parentScript->StopAllCar();
    }
    if (object.CompareTag("Water") && boatTimer <= 0) {
        sinkTimer = sinkTimer + Time::DeltaTime();
        if (sinkTimer > kSinkTime && !parentScript->feverOn) parentScript->Percuted(*this);
    }
}

std::vector<Collider*> Character::BoneColliders() const {
    if (!hips) return {};
    return hips->GetGameObject().GetComponentsInChildren<Collider>();
}

std::vector<RigidBody*> Character::BoneBodies() const {
    if (!hips) return {};
    return hips->GetGameObject().GetComponentsInChildren<RigidBody>();
}

void Character::TurnOffRagdoll() {
    if (col) col->SetEnabled(true);
    if (anim) anim->SetEnabled(true);
    if (rigid) rigid->SetIsKinematic(false);
    for (Collider* bone : BoneColliders())
        bone->SetEnabled(false);
    for (RigidBody* bone : BoneBodies())
        bone->SetIsKinematic(true);
}

// The mirror image of TurnOffRagdoll: a part switched in one needs its counterpart in the other,
// or a reused member keeps a mixed state.
void Character::TurnOnRagdoll() {
    if (col) col->SetEnabled(false);
    if (anim) anim->SetEnabled(false);
    if (rigid) rigid->SetIsKinematic(true);
    for (Collider* bone : BoneColliders())
        bone->SetEnabled(true);
    for (RigidBody* bone : BoneBodies())
        bone->SetIsKinematic(false);
    if (!GameManager::instance->realistCharacter) SetCharacterGrey();
}

void Character::SetCharacterGrey() {
    if (!skin) return;
    const Ref<MaterialAsset>& dead = PrefAndConst::instance->deadCharacterMaterial;
    // One entry per material slot, so no part of the figure keeps its old colour.
    const std::vector<Ref<MaterialAsset>> grey(skin->MaterialCount(), dead);
    skin->SetMaterials(grey);
}

// With the member at (0, 0, 0) and the origin at (1, -1, 0), a force of 10 gives about (-7.07,
// 7.07, 0). The origin must differ from the member's position, as a zero vector has no direction.
void Character::Explode(Vec3 origin, float force) {
    const Vec3 impulse = glm::normalize(GetNode().Position() - origin) * force;
    for (RigidBody* bone : BoneBodies())
        bone->AddForce(impulse, ForceMode::Impulse);
}

void Character::ScaleUp() {
    Node& node = GetNode();
    // The goal is read before the scale is zeroed. Call this only while the node has its full
    // scale, since a call during the tween would take the partial scale as the goal.
    const Vec3 scale = node.LocalScale();
    node.SetLocalScale({0, 0, 0});
    const TweenSettings& appear = PrefAndConst::instance->characterAppearTween;
    Tweens::Scale(node, scale, appear.duration).SetEase(appear.ease).SetDelay(appear.delay);
}

// Enters the boarding state: the collider and animator stay on, but contacts no longer count.
void Character::StopPhysics() {
    if (rigid) rigid->SetIsKinematic(true);
}

}  // namespace scurry
