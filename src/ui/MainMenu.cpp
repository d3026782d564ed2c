/*
 * Wires the play and settings buttons to the game manager and the settings screen, whose managers
 * are looked up at the click, so they need not exist yet when this menu awakes.
 */
#include "ui/MainMenu.h"

#include "flow/GameManager.h"
#include "ui/MenuManager.h"
#include "ui/SettingsMenu.h"

namespace scurry {

void MainMenu::Fields(FieldVisitor& f) {
    MenuScript::Fields(f);
    f("settingsBtn", settingsBtn, Required);
    f("playBtn", playBtn, Required);
    f("levelText", levelText, Required);
}

void MainMenu::Awake() {
    SetListener();
}

void MainMenu::SetListener() {
    settingsBtn->onClick.AddListener([this] { OpenSettingsMenu(); });
    playBtn->onClick.AddListener([this] { Play(); });
}

void MainMenu::Play() {
    GameManager::instance->StartGame();
}

void MainMenu::OpenSettingsMenu() {
    MenuManager::instance->settingsMenu->ShowMenu();
    HideMenu();
}

}  // namespace scurry
