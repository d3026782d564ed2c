// A UI picture: a sprite by name, tinted by its colour, that can show only a left share of itself.
#pragma once

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"

#include <string>

namespace scurry {

class Image final : public Graphic {
    SCURRY_COMPONENT(Image)

  public:
    void Fields(FieldVisitor& f) override;
    /// A sprite name that is not one of SpriteNames() is a fault in the data.
    void Validate(CheckReport& report) const;

    /// Sprite name, one of SpriteNames(); empty is a plain rectangle of the colour.
    std::string sprite;
    /// Fit the sprite inside the rect at its own aspect ratio instead of stretching it.
    bool preserveAspect = false;

    /// Share of the image shown, from its left edge, in [0, 1] (also for a value loaded from
    /// data out of range).
    float FillAmount() const { return Clamp01(fillAmount); }
    /// Clamped to [0, 1]; a value that is not a finite number is refused.
    void SetFillAmount(float value);
    /// The shown part of the rect, in the node's own space (canvas units). Empty without a
    /// RectTransform.
    Rect FilledLocalRect() const;

  private:
    float fillAmount = 1;
};

}  // namespace scurry
