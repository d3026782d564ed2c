// The settings screen: the haptics switch and the sound volume slider.
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "ui/MenuScript.h"

namespace scurry {

class SettingsMenu : public MenuScript {
    SCURRY_COMPONENT(SettingsMenu)

  public:
    void Fields(FieldVisitor& f) override;
    void Awake() override;

    void Sound();
    void Haptic();
    void QuitSettingsMenu();
    // The set-up steps of creation, in the order it takes them.
    void SetHaptic();
    void SetSound();
    void SetListener();

  private:
    Ref<Button> quitBtn;
    Ref<Button> hapticBtn;
    Ref<Image> hapticIcon;
    Ref<Slider> soundSld;
};

}  // namespace scurry
