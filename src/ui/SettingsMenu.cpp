/*
 * Puts the saved haptics and sound state on the settings screen as it wakes, then passes button
 * presses and slider moves on to the managers. Control runs from Awake through the three set-up
 * steps, and afterwards only through the listeners they leave behind. The state itself stays in
 * HapticManager and GameManager, so the widgets only mirror it.
 */
#include "ui/SettingsMenu.h"

#include "flow/GameManager.h"
#include "flow/PrefAndConst.h"
#include "haptics/HapticManager.h"
#include "platform/store/Stores.h"
#include "ui/MainMenu.h"
#include "ui/MenuManager.h"

namespace scurry {

void SettingsMenu::Fields(FieldVisitor& f) {
    MenuScript::Fields(f);
    f("quitBtn", quitBtn, Required);
    f("hapticBtn", hapticBtn, Required);
    f("hapticIcon", hapticIcon, Required);
    f("soundSld", soundSld, Required);
}

void SettingsMenu::Awake() {
    SetHaptic();
    SetSound();
    SetListener();
}

void SettingsMenu::SetHaptic() {
    HapticManager& haptics = *HapticManager::instance;
    const auto& icons = PrefAndConst::instance->hapticS;
    hapticIcon->sprite = icons.at(haptics.HapticActived() ? 0 : 1);
    // Awake comes through here too, so the light haptic is asked for when the screen is created as
    // well as after each toggle.
    haptics.Haptic(HapticForce::Light);
}

// The range and value are set before the listener is added, so opening the screen stores nothing.
void SettingsMenu::SetSound() {
    soundSld->SetMinValue(0);
    soundSld->SetMaxValue(1);
    soundSld->SetValue(GameManager::instance->GetSoundPower());
}

void SettingsMenu::SetListener() {
    quitBtn->onClick.AddListener([this] { QuitSettingsMenu(); });
    hapticBtn->onClick.AddListener([this] { Haptic(); });
    soundSld->onValueChanged.AddListener([this](float) { Sound(); });
}

void SettingsMenu::Sound() {
    GameManager::instance->SetSoundPower(soundSld->Value());
}

void SettingsMenu::Haptic() {
    HapticManager& haptics = *HapticManager::instance;
    haptics.SetHapticActived(!haptics.HapticActived());
    // Read back after the flip, so the stored 1 or 0 is the new state.
    Stores::Current().Preferences().SetInt("Haptic", haptics.HapticActived() ? 1 : 0);
    SetHaptic();
}

void SettingsMenu::QuitSettingsMenu() {
    MenuManager::instance->mainMenu->ShowMenu();
    HideMenu();
}

}  // namespace scurry
