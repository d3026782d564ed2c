// One change of the pointer in a recorded session, and its line in a recording file:
// "FRAME down X Y", "FRAME move X Y" or "FRAME up".
#pragma once

#include "platform/core/Math.h"

#include <string>

namespace scurry {

enum class PointerAction { Down, Move, Up };

struct InputEvent {
    int frame = 0;  ///< the frame the event comes before, counted from 0
    PointerAction action = PointerAction::Move;
    Vec2 position{0.0f};  ///< pixels from the bottom-left corner, y up; unused by Up

    bool operator==(const InputEvent&) const = default;
};

/// The event's line, without the line break. Positions are written so they read back exactly.
std::string FormatInputEvent(const InputEvent& event);

}  // namespace scurry
