#include "ui/GameMenu.h"

namespace scurry {

void GameMenu::Fields(FieldVisitor& f) {
    MenuScript::Fields(f);
    f("feverBar", feverBar);
    f("feverBarParent", feverBarParent);
}

void GameMenu::CheckPointProgressionInitialisation() {}

}  // namespace scurry
