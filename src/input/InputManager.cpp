/*
 * Turns the action callbacks of InputControls into a drag state that other components poll, plus
 * tap and release events they subscribe to. A press fixes the reference point, each move measures
 * the drag from it, and the release clears the drag before announcing itself.
 */
#include "input/InputManager.h"

#include "platform/core/Singleton.h"
#include "platform/core/World.h"
#include "platform/input/InputService.h"
#include "platform/ui/EventSystem.h"

namespace scurry {

void InputManager::Fields(FieldVisitor& f) {
    Behaviour::Fields(f);
    f("addScreenSize", addScreenSize);
}

void InputManager::Awake() {
    if (!ClaimSingleton(instance, *this)) return;
    controls = std::make_unique<InputControls>(InputService::Current());
    SetPhaseCallback();
}

// controls stays null where Awake failed to claim the singleton, hence the check here and in
// OnDisable.
void InputManager::OnEnable() {
    if (controls) controls->Player().Enable();
}

void InputManager::OnDisable() {
    if (controls) controls->Player().Disable();
}

void InputManager::SetPhaseCallback() {
    PlayerActions player = controls->Player();
    player.MainInputDown().started.Subscribe([this](const CallbackContext&) { InputDown(); });
    player.MainInputDown().canceled.Subscribe([this](const CallbackContext&) { ResetInput(); });
    player.Direction().performed.Subscribe([this](const CallbackContext&) { Move(); });
    player.Delta().performed.Subscribe([this](const CallbackContext& c) { MoveDelta(c); });
    // The last delta would otherwise linger once the pointer or stick stops.
    player.Delta().canceled.Subscribe([this](const CallbackContext&) { directionFrame = {0, 0}; });
    player.TapButton().performed.Subscribe([this](const CallbackContext&) { TapInput(); });
}

// With addScreenSize set, pixels become fractions of the screen: x 270 on a width of 1080 gives
// 0.25.
Vec2 InputManager::Scaled(Vec2 value) const {
    if (!addScreenSize) return value;
    return {value.x / static_cast<float>(Screen::Width()),
            value.y / static_cast<float>(Screen::Height())};
}

void InputManager::InputDown() {
    mainInputDown = true;
    refInput = Scaled(controls->Player().Direction().ReadValue<Vec2>());
    currentInput = refInput;
    // A finger landing somewhere new moves the pointer there just before the press, and that
    // move measured a drag from the previous press point; a fresh press has not dragged yet.
    directionFromInput = {0, 0};
    directionMagnitude = 0;
}

// The state is cleared first, so release listeners already see no drag.
void InputManager::ResetInput() {
    mainInputDown = false;
    StopMove();
    if (releaseMainInputEvent.HasSubscribers()) releaseMainInputEvent.Invoke();
}

void InputManager::StopMove() {
    currentInput = {0, 0};
    directionFromInput = {0, 0};
    directionMagnitude = 0;
}

// Runs without a press too, so readers must check mainInputDown before trusting the drag.
void InputManager::Move() {
    currentInput = Scaled(controls->Player().Direction().ReadValue<Vec2>());
    directionFromInput = currentInput - refInput;
    directionMagnitude = glm::length(directionFromInput);
}

void InputManager::MoveDelta(const CallbackContext& context) {
    directionFrame = Scaled(context.ReadValue<Vec2>());
}

// A tap over the interface is left to the widgets.
void InputManager::TapInput() {
    if (tapEvent.HasSubscribers() && !EventSystem::IsPointerOverUI()) tapEvent.Invoke();
}

}  // namespace scurry
