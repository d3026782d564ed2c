// The devices and the frame step of the input system: the window driver (or a test) feeds device
// changes, and one Update per frame applies them and delivers the actions' callbacks.
#pragma once

#include "platform/core/Math.h"
#include "platform/input/Gamepad.h"
#include "platform/input/InputControl.h"
#include "platform/input/Pointer.h"

#include <variant>
#include <vector>

namespace scurry {

class InputActionAsset;

class InputSystem {
  public:
    InputSystem() = default;
    /// Assets still loaded on this system stay valid but inert.
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // Each setter queues a change; the next Update applies the queued changes in order, so a
    // press and a release within one frame are both seen. For a touch, move before pressing.

    /// Moves the pointer to `pixels` (from the bottom-left corner, y up). The change of position
    /// is the pointer's motion; the first position ever given is not a motion.
    void SetPointerPosition(Vec2 pixels);
    void SetPointerPressed(bool pressed);
    /// Disconnecting releases the gamepad's controls; a disconnected gamepad ignores its setters.
    void SetGamepadConnected(bool connected);
    void SetGamepadSouth(bool pressed);
    /// `deflection` is −1 to 1 on each axis, y up, with the dead zone already applied.
    void SetLeftStick(Vec2 deflection);
    void SetScreenSize(int width, int height);

    /// Applies the queued changes and delivers the callbacks of enabled actions, at the start of a
    /// frame. `realTimeSeconds` is the caller's unscaled clock, never decreasing; callbacks see it
    /// as their time. Changes queued from inside a callback wait for the next Update.
    void Update(double realTimeSeconds);

    const Pointer& GetPointer() const { return pointer; }
    const Gamepad& GetGamepad() const { return gamepad; }
    /// Screen size in pixels; 0 until the window driver sets it.
    int ScreenWidth() const { return screenWidth; }
    int ScreenHeight() const { return screenHeight; }

    InputValue ReadControl(InputControl control) const;

  private:
    friend class InputActionAsset;

    struct PointerMove {
        Vec2 position;
    };
    struct PointerButton {
        bool pressed;
    };
    struct GamepadConnection {
        bool connected;
    };
    struct GamepadButton {
        bool pressed;
    };
    struct GamepadStick {
        Vec2 deflection;
    };
    struct ScreenResize {
        int width;
        int height;
    };
    using Change = std::variant<PointerMove, PointerButton, GamepadConnection, GamepadButton,
                                GamepadStick, ScreenResize>;

    void Apply(const PointerMove& change);
    void Apply(const PointerButton& change);
    void Apply(const GamepadConnection& change);
    void Apply(const GamepadButton& change);
    void Apply(const GamepadStick& change);
    void Apply(const ScreenResize& change);
    void RefreshAssets(double time);

    void Attach(InputActionAsset& asset);
    void Detach(InputActionAsset& asset);

    Pointer pointer;
    Gamepad gamepad;
    int screenWidth = 0;
    int screenHeight = 0;
    bool pointerPositionKnown = false;
    Vec2 frameMotion{0.0f};
    std::vector<Change> queue;
    std::vector<InputActionAsset*> assets;
};

}  // namespace scurry
