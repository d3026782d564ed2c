/*
 * Exposes a world label's fields to data and guards changes of its colour made from code.
 */
#include "platform/ui/WorldText.h"

#include "platform/ui/UiChecks.h"

namespace scurry {

void WorldText::Fields(FieldVisitor& f) {
    Behaviour::Fields(f);
    f("text", text);
    f("size", size);
    f("alignment", alignment);
    f("color", color);
}

void WorldText::SetColor(const Rgba& value) {
    if (!UiChecks::Finite(value)) {
        UiChecks::ReportIgnored(*this, "colour has a channel that is not a finite number");
        return;
    }
    color = UiChecks::ClampColor(value);
}

void WorldText::SetAlpha(float value) {
    // Going through SetColor means an alpha of 1.5 becomes 1 and NaN changes nothing.
    SetColor({color.r, color.g, color.b, value});
}

}  // namespace scurry
