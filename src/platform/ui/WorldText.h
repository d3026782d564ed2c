// A text label in the 3D world ("+N", "Close!", checkpoint shares, the train countdown), placed
// and turned by its node.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/TextAlignment.h"

#include <string>

namespace scurry {

class WorldText final : public Behaviour {
    SCURRY_COMPONENT(WorldText)

  public:
    void Fields(FieldVisitor& f) override;

    /// UTF-8; '\n' starts a new line.
    std::string text;
    /// Line height, world units.
    float size = 1;
    /// How the lines sit around the node's position.
    HorizontalAlignment alignment = HorizontalAlignment::Center;

    /// Each channel in [0, 1].
    Rgba Color() const { return color; }
    /// Channels are clamped to [0, 1]; a colour with a non-finite channel is refused.
    void SetColor(const Rgba& value);
    float Alpha() const { return color.a; }
    /// Changes the alpha only, keeping red, green and blue.
    void SetAlpha(float value);

  private:
    Rgba color{1, 1, 1, 1};
};

}  // namespace scurry
