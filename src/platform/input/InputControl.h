// The controls that bindings can name, and the value a control reads.
#pragma once

#include "platform/core/Math.h"

#include <cmath>
#include <concepts>
#include <optional>
#include <string_view>

namespace scurry {

enum class InputDevice { Pointer, Gamepad };

enum class InputControl {
    PointerPress,      ///< button: 1 while the mouse button or the first finger is down
    PointerPosition,   ///< 2D, pixels from the bottom-left corner of the screen, y up
    PointerDelta,      ///< 2D, pixels moved since the previous update
    GamepadSouth,      ///< button
    GamepadLeftStick,  ///< 2D, −1 to 1 on each axis, y up
};

/// The types an action or a callback context can be read as.
template <class T>
concept InputValueType = std::same_as<T, Vec2> || std::same_as<T, float>;

/// One reading of a control. Buttons read 0 or 1 in x; 2D controls use x and y.
struct InputValue {
    Vec2 vector{0.0f};
    bool isVector = false;

    static InputValue Scalar(float value) { return {Vec2(value, 0.0f), false}; }
    static InputValue Vector(Vec2 value) { return {value, true}; }

    /// How far the control is actuated: the length of a 2D value, the absolute value of a button.
    float Magnitude() const { return isVector ? glm::length(vector) : std::abs(vector.x); }

    /// As a Vec2 a button reads (value, 0); as a float a 2D control reads its length.
    template <InputValueType T>
    T As() const {
        if constexpr (std::same_as<T, Vec2>) {
            return vector;
        } else {
            return isVector ? Magnitude() : vector.x;
        }
    }

    bool operator==(const InputValue&) const = default;
};

/// The control a binding path names: "<Pointer>/press", "<Pointer>/position", "<Pointer>/delta",
/// "<Gamepad>/buttonSouth", "<Gamepad>/leftStick", and the mouse and touch-screen spellings of
/// the pointer's ("<Mouse>/leftButton", "<Touchscreen>/primaryTouch/press", ...). Case matters.
/// Empty for any other path.
std::optional<InputControl> ParseControlPath(std::string_view path);

InputDevice DeviceOf(InputControl control);

}  // namespace scurry
