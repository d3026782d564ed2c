// The registry of the screens, with the bank label and the reload button.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/EndMenu.h"
#include "ui/GameMenu.h"
#include "ui/LeaderboardMenu.h"
#include "ui/MainMenu.h"
#include "ui/SettingsMenu.h"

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

  private:
    void SetListener();
    void Initialization();
    void Reload();

    Ref<Button> reloadBtn;
};

}  // namespace scurry
