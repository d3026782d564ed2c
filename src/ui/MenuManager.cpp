/*
 * Holds the screens for the rest of the UI, switches to an end screen and spawns floating texts.
 * Awake claims the shared instance, then wires the reload button and fills the bank label.
 */
#include "ui/MenuManager.h"

#include "camera/CameraController.h"
#include "flow/GameManager.h"
#include "flow/PrefAndConst.h"
#include "platform/core/GameObject.h"
#include "platform/core/Singleton.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/WorldText.h"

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
    // A manager that fails to claim the instance stops here, so it wires no button and leaves its
    // label alone.
    if (!ClaimSingleton(instance, *this)) return;
    SetListener();
    Initialization();
}

void MenuManager::SetListener() {
    reloadBtn->onClick.AddListener([this] { Reload(); });
}

void MenuManager::Initialization() {
    // Reads GameManager's instance, which must therefore be set before this Awake runs.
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
    // No flag is kept: the game counts as ended while either end screen's object is active.
    if (winMenu->GetGameObject().ActiveInScene()) return true;
    return loseMenu->GetGameObject().ActiveInScene();
}

void MenuManager::CreateFlyingText(Vec3 position, const std::string& content) {
    GameObject& flying = GetScene()->Instantiate(*PrefAndConst::instance->flyingText,
                                                 GameManager::instance->trash.Get());
    Ref<Node> node = &flying.GetNode();
    node->SetPosition(position);
    flying.GetComponent<WorldText>()->text = content;
    const TweenSettings& settings = PrefAndConst::instance->flyingTextTween;
    // The tween may outlast this manager, so its callback holds a reference and tests it before
    // each use.
    Ref<MenuManager> self = this;
    Tweens::MoveY(*node, position.y + 3, settings.duration)
        .SetEase(settings.ease)
        .SetDelay(settings.delay)
        .OnUpdate([self, node] {
            if (self) self->FaceCamera(*node);
        })
        .OnComplete([node] { Destroy(node->GetGameObject()); });
}

void MenuManager::FaceCamera(Node& target) {
    target.LookAt(GameManager::instance->cameraController->cam->GetNode().Position(), WorldUp());
    // LookAt aims the forward axis at the camera; half a turn about the object's own y axis then
    // points it away.
    target.Rotate({0, 180, 0}, Space::Self);
}

}  // namespace scurry
