#include "ui/MenuManager.h"

#include "flow/GameManager.h"
#include "flow/PrefAndConst.h"
#include "platform/core/GameObject.h"
#include "platform/core/Singleton.h"
#include "platform/core/World.h"

namespace scurry {

void MenuManager::Fields(FieldVisitor& f) {
    Behaviour::Fields(f);
    f("bank", bank, Required);
    f("mainMenu", mainMenu, Required);
    f("settingsMenu", settingsMenu, Required);
    f("gameMenu", gameMenu, Required);
    f("leaderboardMenu", leaderboardMenu);
    f("winMenu", winMenu, Required);
    f("loseMenu", loseMenu, Required);
    f("reloadBtn", reloadBtn, Required);
}

void MenuManager::Awake() {
    if (!ClaimSingleton(instance, *this)) return;
    SetListener();
    Initialization();
}

void MenuManager::SetListener() {
    reloadBtn->onClick.AddListener([this] { Reload(); });
}

void MenuManager::Initialization() {
    bank->text =
        PrefAndConst::BigNumberToString(static_cast<float>(GameManager::instance->GetBank()));
}

void MenuManager::Reload() {
    World& world = World::Current();
    world.LoadScene(world.ActiveScene().Name());
}

void MenuManager::ShowEndMenu(bool win) {
    gameMenu->HideMenu();
    if (win) {
        winMenu->ShowMenu();
    } else {
        loseMenu->ShowMenu();
    }
}

bool MenuManager::End() const {
    if (winMenu->GetGameObject().ActiveInScene()) return true;
    return loseMenu->GetGameObject().ActiveInScene();
}

}  // namespace scurry
