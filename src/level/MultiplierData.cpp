/*
 * Ties a pickup kind's values to their record field names.
 */
#include "level/MultiplierData.h"

namespace scurry {

void MultiplierData::Fields(FieldVisitor& f) {
    f("value", value);
    f("mat", mat);
    f("weight", weight);
}

}  // namespace scurry
