// Base of the UI widgets that draw (Image, Text): a colour, a tint that selectables drive, and
// whether the pointer can hit it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <string_view>

namespace scurry {

class RectTransform;

class Graphic : public Behaviour {
  public:
    static constexpr std::string_view kTypeName = "Graphic";

    void Fields(FieldVisitor& f) override;

    /// Whether the event system's raycasts can hit this graphic (and so block what is behind).
    bool raycastTarget = true;

    /// The designer's or a tween's colour, each channel in [0, 1].
    Rgba Color() const { return color; }
    /// Channels are clamped to [0, 1]; a colour with a non-finite channel is refused.
    void SetColor(const Rgba& value);
    float Alpha() const { return color.a; }
    /// Changes the alpha only, keeping red, green and blue.
    void SetAlpha(float value);

    /// A multiplier that a selectable's colour transition writes (normal, pressed, ...), kept
    /// apart from Color() so that fading a button and pressing it do not undo each other.
    Rgba Tint() const { return tint; }
    void SetTint(const Rgba& value);
    /// Color() × Tint(), channel by channel: what the renderer shows.
    Rgba DrawColor() const;

    /// The RectTransform beside this graphic, or null.
    RectTransform* GetRectTransform() const;
    /// Active and enabled, a raycast target, and laid out by a RectTransform.
    bool IsRaycastable() const;

  protected:
    Graphic() = default;
    explicit Graphic(bool raycastByDefault) : raycastTarget(raycastByDefault) {}

  private:
    Rgba color{1, 1, 1, 1};
    Rgba tint{1, 1, 1, 1};
};

}  // namespace scurry
