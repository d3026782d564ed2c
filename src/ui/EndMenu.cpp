/*
 * Once created, the screen listens to its button: a press hides it first, then has the game
 * manager reset.
 */
#include "ui/EndMenu.h"

#include "flow/GameManager.h"

namespace scurry {

void EndMenu::Fields(FieldVisitor& f) {
    MenuScript::Fields(f);
    f("continueBtn", continueBtn, Required);
}

void EndMenu::Awake() {
    SetListener();
}

void EndMenu::SetListener() {
    continueBtn->onClick.AddListener([this] { Next(); });
}

void EndMenu::Next() {
    HideMenu();
    GameManager::instance->ResetForNewGame();
}

}  // namespace scurry
