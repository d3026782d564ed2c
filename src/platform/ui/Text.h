// A UI text label. Unlike images, texts let the pointer through unless raycastTarget is set.
#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAlignment.h"

#include <string>

namespace scurry {

class Text final : public Graphic {
    SCURRY_COMPONENT(Text)

  public:
    Text() : Graphic(false) {}
    void Fields(FieldVisitor& f) override;

    /// UTF-8; '\n' starts a new line.
    std::string text;
    /// Line height, canvas units.
    float fontSize = 48;
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Center;
    VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
};

}  // namespace scurry
