/*
 * Tests numbers before the UI setters store them, and words the error logged for a refused one. A
 * vector or colour passes only when each of its components is finite.
 */
#include "platform/ui/UiChecks.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <cmath>
#include <string>

namespace scurry {

bool UiChecks::Finite(float value) {
    return std::isfinite(value);
}

bool UiChecks::Finite(Vec2 value) {
    return Finite(value.x) && Finite(value.y);
}

bool UiChecks::Finite(const Rgba& value) {
    return Finite(value.r) && Finite(value.g) && Finite(value.b) && Finite(value.a);
}

Rgba UiChecks::ClampColor(const Rgba& value) {
    return {Clamp01(value.r), Clamp01(value.g), Clamp01(value.b), Clamp01(value.a)};
}

// Reads the object's name, so the component must already belong to a game object.
void UiChecks::ReportIgnored(const Component& component, std::string_view what) {
    std::string line(component.TypeName());
    line += " on '";
    line += component.GetGameObject().name;
    line += "': ";
    line += what;
    line += "; ignored";
    Log::Error(line);
}

}  // namespace scurry
