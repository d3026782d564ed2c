/*
 * Adds the continue button to the base menu's fields, not marked as required.
 */
#include "ui/LeaderboardMenu.h"

namespace scurry {

void LeaderboardMenu::Fields(FieldVisitor& f) {
    MenuScript::Fields(f);
    f("continueBtn", continueBtn);
}

}  // namespace scurry
