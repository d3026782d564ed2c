#include "platform/input/InputSystem.h"

#include "platform/input/InputActionAsset.h"

#include <algorithm>

namespace scurry {

InputSystem::~InputSystem() {
    for (InputActionAsset* asset : assets) {
        if (asset) asset->system = nullptr;
    }
}

void InputSystem::SetPointerPosition(Vec2 pixels) {
    queue.emplace_back(PointerMove{pixels});
}

void InputSystem::SetPointerPressed(bool pressed) {
    queue.emplace_back(PointerButton{pressed});
}

void InputSystem::SetGamepadConnected(bool connected) {
    queue.emplace_back(GamepadConnection{connected});
}

void InputSystem::SetGamepadSouth(bool pressed) {
    queue.emplace_back(GamepadButton{pressed});
}

void InputSystem::SetLeftStick(Vec2 deflection) {
    queue.emplace_back(GamepadStick{deflection});
}

void InputSystem::SetScreenSize(int width, int height) {
    queue.emplace_back(ScreenResize{width, height});
}

void InputSystem::Update(double realTimeSeconds) {
    pointer.pressedThisFrame = false;
    pointer.releasedThisFrame = false;
    frameMotion = Vec2(0.0f);

    std::vector<Change> changes;
    changes.swap(queue);
    for (const Change& change : changes) {
        std::visit([this](const auto& c) { Apply(c); }, change);
        RefreshAssets(realTimeSeconds);
    }

    // The delta is the motion of the whole frame, so actions see it change once per frame, and a
    // frame without motion brings it back to zero, which cancels the actions bound to it. This
    // last refresh also times out taps held too long.
    pointer.delta = frameMotion;
    RefreshAssets(realTimeSeconds);
}

InputValue InputSystem::ReadControl(InputControl control) const {
    switch (control) {
        case InputControl::PointerPress:
            return InputValue::Scalar(pointer.pressed ? 1.0f : 0.0f);
        case InputControl::PointerPosition:
            return InputValue::Vector(pointer.position);
        case InputControl::PointerDelta:
            return InputValue::Vector(pointer.delta);
        case InputControl::GamepadSouth:
            return InputValue::Scalar(gamepad.buttonSouth ? 1.0f : 0.0f);
        case InputControl::GamepadLeftStick:
            return InputValue::Vector(gamepad.leftStick);
    }
    return {};
}

void InputSystem::Apply(const PointerMove& change) {
    if (pointerPositionKnown) frameMotion += change.position - pointer.position;
    pointer.position = change.position;
    pointerPositionKnown = true;
}

void InputSystem::Apply(const PointerButton& change) {
    if (change.pressed == pointer.pressed) return;
    pointer.pressed = change.pressed;
    if (change.pressed) {
        pointer.pressedThisFrame = true;
    } else {
        pointer.releasedThisFrame = true;
    }
}

void InputSystem::Apply(const GamepadConnection& change) {
    gamepad.connected = change.connected;
    if (!change.connected) {
        gamepad.buttonSouth = false;
        gamepad.leftStick = Vec2(0.0f);
    }
}

void InputSystem::Apply(const GamepadButton& change) {
    if (gamepad.connected) gamepad.buttonSouth = change.pressed;
}

void InputSystem::Apply(const GamepadStick& change) {
    if (gamepad.connected) gamepad.leftStick = change.deflection;
}

void InputSystem::Apply(const ScreenResize& change) {
    screenWidth = change.width;
    screenHeight = change.height;
}

void InputSystem::RefreshAssets(double time) {
    // A callback may load or destroy an asset: walk by index, and let Detach leave a hole that is
    // swept once the walk is over.
    for (std::size_t i = 0; i < assets.size(); ++i) {
        if (assets[i]) assets[i]->Refresh(time);
    }
    std::erase(assets, nullptr);
}

void InputSystem::Attach(InputActionAsset& asset) {
    assets.push_back(&asset);
}

void InputSystem::Detach(InputActionAsset& asset) {
    std::ranges::replace(assets, &asset, static_cast<InputActionAsset*>(nullptr));
}

}  // namespace scurry
