// A single figure that walks on the ground in the direction the finger is dragged, with hand
// images at the press point and under the finger: the pointer tracker at work, apart from the
// crowd game.
#pragma once

#include "input/InputManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/ui/Image.h"

namespace scurry {

class DemoCharacter : public Behaviour {
    SCURRY_COMPONENT(DemoCharacter)

  public:
    void Fields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void TapEvent();
    void ReleaseEvent();
    void Move();

    Ref<Animator> animator;
    /// Share of the remaining turn covered per second.
    float speedRot = 0;
    /// World units per second along the figure's forward direction.
    float speedMove = 0;
    Ref<Image> refInputHand;
    Ref<Image> currentInputHand;

  private:
    OnTapEvent::Token tapToken = 0;
    OnReleaseMainInputEvent::Token releaseToken = 0;
};

}  // namespace scurry
