#include "ui/GameMenu.h"

namespace scurry {

void GameMenu::Fields(FieldVisitor& f) {
    MenuScript::Fields(f);
    f("feverBar", feverBar, Required);
    f("feverBarParent", feverBarParent, Required);
}

void GameMenu::CheckPointProgressionInitialisation() {}

}  // namespace scurry
