/*
 * Turns the text of a binding path into a control through a fixed table, and a control into the
 * device it belongs to. Several spellings share a control, so the path cannot be recovered from
 * the result: "<Mouse>/leftButton" and "<Touchscreen>/press" both give PointerPress.
 */
#include "platform/input/InputControl.h"

#include <array>

namespace scurry {

namespace {

// The view points at a string literal, which lives as long as the program.
struct PathEntry {
    std::string_view path;
    InputControl control;
};

// A touch screen's first finger is the pointer, so its paths land on the pointer's controls.
constexpr std::array kPaths{
    PathEntry{"<Pointer>/press", InputControl::PointerPress},
    PathEntry{"<Pointer>/position", InputControl::PointerPosition},
    PathEntry{"<Pointer>/delta", InputControl::PointerDelta},
    PathEntry{"<Mouse>/leftButton", InputControl::PointerPress},
    PathEntry{"<Mouse>/press", InputControl::PointerPress},
    PathEntry{"<Mouse>/position", InputControl::PointerPosition},
    PathEntry{"<Mouse>/delta", InputControl::PointerDelta},
    PathEntry{"<Touchscreen>/press", InputControl::PointerPress},
    PathEntry{"<Touchscreen>/position", InputControl::PointerPosition},
    PathEntry{"<Touchscreen>/delta", InputControl::PointerDelta},
    PathEntry{"<Touchscreen>/primaryTouch/press", InputControl::PointerPress},
    PathEntry{"<Touchscreen>/primaryTouch/position", InputControl::PointerPosition},
    PathEntry{"<Touchscreen>/primaryTouch/delta", InputControl::PointerDelta},
    PathEntry{"<Gamepad>/buttonSouth", InputControl::GamepadSouth},
    PathEntry{"<Gamepad>/leftStick", InputControl::GamepadLeftStick},
};

}  // namespace

std::optional<InputControl> ParseControlPath(std::string_view path) {
    for (const PathEntry& entry : kPaths) {
        // The whole text must match, with no trimming: "<Mouse>/press " with a trailing space
        // gives nullopt.
        if (entry.path == path) return entry.control;
    }
    return std::nullopt;
}

InputDevice DeviceOf(InputControl control) {
    switch (control) {
        case InputControl::GamepadSouth:
        case InputControl::GamepadLeftStick:
            return InputDevice::Gamepad;
        case InputControl::PointerPress:
        case InputControl::PointerPosition:
        case InputControl::PointerDelta:
            // Without a default label, a compiler that warns about unhandled enumerators can point
            // here when a control is added; unlisted ones come out as Pointer.
            break;
    }
    return InputDevice::Pointer;
}

}  // namespace scurry
