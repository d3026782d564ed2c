// The registry of the screens, with the bank label and the reload button.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/GameMenu.h"
#include "ui/LeaderboardMenu.h"
#include "ui/LoseMenu.h"
#include "ui/MainMenu.h"
#include "ui/SettingsMenu.h"
#include "ui/WinMenu.h"

#include <string>

namespace scurry {

class MenuManager final : public Behaviour {
    SCURRY_COMPONENT(MenuManager)

  public:
    static inline Ref<MenuManager> instance;

    Ref<Text> bank;
    Ref<MainMenu> mainMenu;
    Ref<SettingsMenu> settingsMenu;
    Ref<GameMenu> gameMenu;
    Ref<LeaderboardMenu> leaderboardMenu;
    Ref<WinMenu> winMenu;
    Ref<LoseMenu> loseMenu;

    void Fields(FieldVisitor& f) override;
    void Awake() override;

    /// Hides the HUD and shows the win screen, or the lose screen.
    void ShowEndMenu(bool win = true);
    /// Whether an end screen is shown.
    bool End() const;

    /// A text such as "Close!" at `position` (world units) that rises 3 units, facing the
    /// camera, and disappears. It lives under the level's `trash`.
    void CreateFlyingText(Vec3 position, const std::string& content);
    /// Turns `target` so that its forward axis points straight away from the camera.
    void FaceCamera(Node& target);

  private:
    void SetListener();
    void Initialization();
    void Reload();

    Ref<Button> reloadBtn;
};

}  // namespace scurry
