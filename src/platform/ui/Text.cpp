/*
 * Lists a label's data fields after those of its Graphic base.
 */
#include "platform/ui/Text.h"

namespace scurry {

void Text::Fields(FieldVisitor& f) {
    Graphic::Fields(f);
    f("text", text);
    f("fontSize", fontSize);
    f("horizontalAlignment", horizontalAlignment);
    f("verticalAlignment", verticalAlignment);
}

}  // namespace scurry
