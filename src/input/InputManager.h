// The pointer tracker: turns the "Player" actions into a held flag, the press and current
// positions, the drag vector between them, the last motion, and tap and release callbacks.
#pragma once

#include "input/InputControls.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/WorldEvent.h"

#include <memory>

namespace scurry {

using OnTapEvent = WorldEvent<>;
using OnReleaseMainInputEvent = WorldEvent<>;

class InputManager : public Behaviour {
    SCURRY_COMPONENT(InputManager)

  public:
    static inline Ref<InputManager> instance;
    /// Raised on a tap that is not over a UI widget. One per world: subscribe with the owner,
    /// tapEvent.Subscribe(*this, [this] { ... }), and the handler ends with it.
    static inline OnTapEvent tapEvent;
    /// Raised on every release; one per world, like tapEvent.
    static inline OnReleaseMainInputEvent releaseMainInputEvent;

    bool mainInputDown = false;
    /// Positions and motions are screen fractions when set, pixels otherwise.
    bool addScreenSize = false;
    float directionMagnitude = 0;
    Vec2 refInput{0, 0};
    Vec2 currentInput{0, 0};
    Vec2 directionFromInput{0, 0};
    Vec2 directionFrame{0, 0};

    void Fields(FieldVisitor& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Subscribes the handlers below to the actions' phases; creation does it.
    void SetPhaseCallback();
    // What the actions' phases call: the press, the release, the pointer's position and motion,
    // and a tap.
    void InputDown();
    void ResetInput();
    void StopMove();
    void Move();
    void MoveDelta(const CallbackContext& context);
    void TapInput();

  private:
    Vec2 Scaled(Vec2 value) const;

    std::unique_ptr<InputControls> controls;
};

}  // namespace scurry
