/*
 * Turns a pointer event into its recording line: frame 12, Down at (270, 480.5) becomes "12 down
 * 270 480.5".
 */
#include "platform/app/InputEvent.h"

#include <charconv>

namespace scurry {

namespace {

// The shortest text that reads back as the same float.
std::string Shortest(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating NUL, so the text ends at result.ptr; the shortest form of a
    // float fits well within 32 characters.
    return std::string(buffer, result.ptr);
}

const char* ActionName(PointerAction action) {
    switch (action) {
        case PointerAction::Down:
            return "down";
        case PointerAction::Move:
            return "move";
        case PointerAction::Up:
            return "up";
    }
    return "?";
}

}  // namespace

std::string FormatInputEvent(const InputEvent& event) {
    std::string line = std::to_string(event.frame) + " " + ActionName(event.action);
    if (event.action != PointerAction::Up)
        line += " " + Shortest(event.position.x) + " " + Shortest(event.position.y);
    return line;
}

}  // namespace scurry
