// Guards shared by the UI setters: a value that is not finite is refused with a logged error, so
// one bad tween or input sample cannot spread NaN through the layout.
#pragma once

#include "platform/core/Math.h"

#include <string_view>

namespace scurry {

class Component;

struct UiChecks {
    static bool Finite(float value);
    static bool Finite(Vec2 value);
    static bool Finite(const Rgba& value);
    /// Each channel clamped to [0, 1].
    static Rgba ClampColor(const Rgba& value);
    /// Logs "<Type> on '<object>': <what>; ignored" as an error.
    static void ReportIgnored(const Component& component, std::string_view what);
};

}  // namespace scurry
