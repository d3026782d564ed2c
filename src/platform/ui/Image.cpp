/*
 * Stores a sprite by name and works out how much of its rect is shown.
 */
#include "platform/ui/Image.h"

#include "platform/ui/SpriteNames.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/UiChecks.h"

namespace scurry {

void Image::Fields(FieldVisitor& f) {
    Graphic::Fields(f);
    f("sprite", sprite);
    f("fillAmount", fillAmount);
    f("preserveAspect", preserveAspect);
}

void Image::SetFillAmount(float value) {
    if (!UiChecks::Finite(value)) {
        UiChecks::ReportIgnored(*this, "fill amount is not a finite number");
        return;
    }
    fillAmount = Clamp01(value);
}

Rect Image::FilledLocalRect() const {
    const RectTransform* rect = GetRectTransform();
    if (!rect) return {};
    Rect shown = rect->LocalRect();
    // The left edge stays put: a rect from -100 to 100 filled to 0.25 ends at -50. The accessor
    // clamps values loaded out of range.
    shown.size.x *= FillAmount();
    return shown;
}

void Image::Validate(CheckReport& report) const {
    if (!sprite.empty() && !IsSpriteName(sprite))
        report.Error("sprite", "no sprite named \"" + sprite + "\"");
}

}  // namespace scurry
