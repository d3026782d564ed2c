/*
 * Each frame turns the drag held by InputManager into motion: the figure swings toward the drag,
 * steps along its own facing and keeps the Running flag set until the drag ends. Two event
 * subscriptions, held while the component is enabled, log taps and hide the hand images on
 * release.
 */
#include "input/DemoCharacter.h"

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"

#include <glm/gtx/norm.hpp>

namespace scurry {

void DemoCharacter::Fields(FieldVisitor& f) {
    Behaviour::Fields(f);
    f("animator", animator, Required);
    f("speedRot", speedRot);
    f("speedMove", speedMove);
    f("refInputHand", refInputHand, Required);
    f("currentInputHand", currentInputHand, Required);
}

void DemoCharacter::OnEnable() {
    // The callbacks capture this, so the tokens are kept for OnDisable to remove them.
    tapToken = InputManager::tapEvent.Subscribe([this] { TapEvent(); });
    releaseToken = InputManager::releaseMainInputEvent.Subscribe([this] { ReleaseEvent(); });
}

void DemoCharacter::OnDisable() {
    InputManager::tapEvent.Unsubscribe(tapToken);
    InputManager::releaseMainInputEvent.Unsubscribe(releaseToken);
}

void DemoCharacter::Update() {
    Move();
}

void DemoCharacter::TapEvent() {
    Log::Debug("Tap");
}

void DemoCharacter::ReleaseEvent() {
    refInputHand->SetEnabled(false);
    currentInputHand->SetEnabled(false);
}

void DemoCharacter::Move() {
    if (!InputManager::instance) return;
    const InputManager& input = *InputManager::instance;
    // A squared length of 1e-10 is a drag of 1e-5; a shorter one gives LookRotation no usable
    // direction.
    if (input.mainInputDown && glm::length2(input.directionFromInput) >= 1e-10f) {
        for (Image* hand : {refInputHand.Get(), currentInputHand.Get()})
            if (!hand->IsEnabled()) hand->SetEnabled(true);
        refInputHand->GetNode().Parent()->SetPosition({input.refInput.x, input.refInput.y, 0});
        currentInputHand->GetNode().Parent()->SetPosition(
            {input.currentInput.x, input.currentInput.y, 0});
        if (!animator->GetBool("Running")) animator->SetBool("Running", true);
        // Screen y becomes world z, so a drag of (0, 1) faces +z.
        const Vec3 look{input.directionFromInput.x, 0, input.directionFromInput.y};
        const Quat target = LookRotation(look, WorldUp());
        Node& node = GetNode();
        node.SetRotation(NLerp(node.Rotation(), target, Time::DeltaTime() * speedRot));
        // Capped at one world unit per frame: speedMove 5 over 0.02 s gives 0.1, but over 0.5 s
        // gives 1, not 2.5.
        const float step = Clamp01(Time::DeltaTime() * speedMove);
        node.SetPosition(node.Position() + node.Forward() * step);
    } else if (animator->GetBool("Running")) {
        animator->SetBool("Running", false);
    }
}

}  // namespace scurry
