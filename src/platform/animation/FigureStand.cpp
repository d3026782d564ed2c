/*
 * Instantiates a template under its own node at Start, sets the copy's animator going, and hands
 * the copy over to physics once a delay runs out or GoLimp is called directly. The two halves
 * share the reference to the copy, which Start fills and GoLimp reads. A missing figure or hips
 * bone is logged and ends the step early.
 */
#include "platform/animation/FigureStand.h"

#include "platform/animation/Animator.h"
#include "platform/animation/Ragdoll.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/SkinnedMeshRenderer.h"

#include <vector>

namespace scurry {

void FigureStand::Fields(FieldVisitor& f) {
    Behaviour::Fields(f);
    f("figure", figure, Required);
    f("running", running);
    f("trigger", trigger);
    f("limpAfter", limpAfter);
    f("hips", hips);
    f("push", push);
    f("limpMaterial", limpMaterial);
}

GameObject* FigureStand::Figure() const {
    return copy.Get();
}

void FigureStand::Start() {
    if (!figure) {
        Log::Error("FigureStand on '" + GetGameObject().name + "' has no figure to show");
        return;
    }
    copy = &GetScene()->Instantiate(*figure, &GetNode());
    if (Animator* animator = copy->GetComponentInChildren<Animator>()) {
        animator->SetBool("Running", running);
        if (!trigger.empty()) animator->SetTrigger(trigger);
    }
    // Zero starts the sequence too; only a negative delay skips it.
    if (limpAfter >= 0) StartSequence(LimpLater());
}

Sequence FigureStand::LimpLater() {
    co_await WaitSeconds(limpAfter);
    GoLimp();
}

void FigureStand::GoLimp() {
    GameObject* body = copy.Get();
    if (!body) return;
    Node* bones = body->GetNode().Find(hips);
    // Tested before anything is switched, so a wrong path leaves the figure animated and its main
    // capsule on.
    if (!bones) {
        Log::Error("FigureStand on '" + GetGameObject().name + "': the figure has no bone '" +
                   hips + "'");
        return;
    }
    if (auto* capsule = body->GetComponent<CapsuleCollider>()) capsule->SetEnabled(false);
    if (auto* animator = body->GetComponent<Animator>()) animator->SetEnabled(false);
    if (auto* main = body->GetComponent<RigidBody>()) main->SetIsKinematic(true);
    SetBonesLimp(*bones, true);
    // The push has to follow SetBonesLimp, since an impulse does not move a body that is still
    // kinematic.
    for (RigidBody* bone : bones->GetGameObject().GetComponentsInChildren<RigidBody>())
        bone->AddForce(push, ForceMode::Impulse);
    auto* skin = body->GetComponentInChildren<SkinnedMeshRenderer>();
    if (skin && limpMaterial)
        skin->SetMaterials(std::vector<Ref<MaterialAsset>>(skin->MaterialCount(), limpMaterial));
}

}  // namespace scurry
