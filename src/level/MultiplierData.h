// One kind of "+N" pickup: N, the look of its body, and how often it comes up.
#pragma once

#include "platform/core/Fields.h"
#include "platform/data/Faults.h"
#include "platform/data/MaterialAsset.h"

namespace scurry {

class MultiplierData final : public Asset {
  public:
    static constexpr std::string_view kTypeName = "MultiplierData";

    /// Members added by a touch; the label reads "+" and this number.
    int value = 0;
    Ref<MaterialAsset> mat;
    /// Relative frequency; 0 or less never comes up.
    int weight = 0;

    void Fields(FieldVisitor& f);
};

}  // namespace scurry
