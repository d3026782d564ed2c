// A material as designers write it: record type "Material". The renderer's component layer turns
// it into the renderer's own material; this side knows nothing of rendering.
#pragma once

#include "platform/core/Fields.h"
#include "platform/core/Math.h"

namespace scurry {

class MaterialAsset final : public Asset {
  public:
    static constexpr std::string_view kTypeName = "Material";

    void Fields(FieldVisitor& f);

    Rgba colour{1, 1, 1, 1};
    /// Blended with what lies behind it, by colour.a.
    bool transparent = false;
    /// Shows its colour as it is, without light or shadow.
    bool unlit = false;
    bool castsShadow = true;
};

}  // namespace scurry
