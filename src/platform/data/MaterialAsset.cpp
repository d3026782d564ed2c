/*
 * Hands the material's fields, under their text names, to a visitor.
 */
#include "platform/data/MaterialAsset.h"

namespace scurry {

void MaterialAsset::Fields(FieldVisitor& f) {
    f("colour", colour);
    f("transparent", transparent);
    f("unlit", unlit);
    f("castsShadow", castsShadow);
}

}  // namespace scurry
