#include "ui/MenuManager.h"

#include "flow/GameManager.h"
#include "flow/PrefAndConst.h"
#include "platform/core/GameObject.h"
#include "platform/core/Singleton.h"
#include "platform/core/World.h"

namespace scurry {

void MenuManager::Fields(FieldVisitor& f) {
    Behaviour::Fields(f);
    f("bank", bank);
    f("mainMenu", mainMenu);
    f("settingsMenu", settingsMenu);
    f("gameMenu", gameMenu);
    f("leaderboardMenu", leaderboardMenu);
    f("winMenu", winMenu);
    f("loseMenu", loseMenu);
    f("reloadBtn", reloadBtn);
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
