/*
 * Keeps a widget's own colour and the selectables' tint apart, refusing or clamping what the
 * setters are given, and multiplies the two for drawing.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiChecks.h"

namespace scurry {

void Graphic::Fields(FieldVisitor& f) {
    Behaviour::Fields(f);
    f("color", color);
    f("raycastTarget", raycastTarget);
}

void Graphic::SetColor(const Rgba& value) {
    if (!UiChecks::Finite(value)) {
        UiChecks::ReportIgnored(*this, "colour has a channel that is not a finite number");
        return;
    }
    color = UiChecks::ClampColor(value);
}

void Graphic::SetAlpha(float value) {
    SetColor({color.r, color.g, color.b, value});
}

void Graphic::SetTint(const Rgba& value) {
    if (!UiChecks::Finite(value)) {
        UiChecks::ReportIgnored(*this, "tint has a channel that is not a finite number");
        return;
    }
    tint = UiChecks::ClampColor(value);
}

Rgba Graphic::DrawColor() const {
    // Alpha multiplies too: a colour at 0.5 under a tint at 0.5 draws at 0.25.
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

RectTransform* Graphic::GetRectTransform() const {
    return GetComponent<RectTransform>();
}

bool Graphic::IsRaycastable() const {
    // The RectTransform is part of the test because raycasts use it without a null check of their
    // own.
    return raycastTarget && IsActiveAndEnabled() && GetRectTransform();
}

}  // namespace scurry
