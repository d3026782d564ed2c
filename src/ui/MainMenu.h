// The screen before a level starts: its level label, the play and settings buttons.
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/MenuScript.h"

namespace scurry {

class MainMenu : public MenuScript {
    SCURRY_COMPONENT(MainMenu)

  public:
    Ref<Text> levelText;

    void Fields(FieldVisitor& f) override;
    void Awake() override;

    void Play();
    void OpenSettingsMenu();
    /// Wires the buttons; creation does it.
    void SetListener();

  private:
    Ref<Button> settingsBtn;
    Ref<Button> playBtn;
};

}  // namespace scurry
