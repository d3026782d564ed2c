// The game's sounds. It listens to the game rather than being called from everywhere: every frame,
// after the frame's updates, it compares what a player can see with the frame before (a member
// lost, a pickup taken, a checkpoint passed, a countdown ticking, the fever, the end of a level)
// and plays what goes with it; the menus' buttons and slider click. The volume is the game flow
// controller's SoundPower, set on the audio service when it changes.
#pragma once

#include "platform/audio/AudioService.h"
#include "platform/audio/SoundAsset.h"
#include "platform/core/Component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace scurry {

class SoundManager : public Behaviour {
    SCURRY_COMPONENT(SoundManager)

  public:
    static inline Ref<SoundManager> instance;

    Ref<SoundAsset> step;
    Ref<SoundAsset> hit;
    Ref<SoundAsset> splash;
    Ref<SoundAsset> whoosh;
    Ref<SoundAsset> pickup;
    Ref<SoundAsset> checkpoint;
    Ref<SoundAsset> flag;
    Ref<SoundAsset> trainAlert;
    Ref<SoundAsset> trainBeep;
    Ref<SoundAsset> trainHorn;
    Ref<SoundAsset> engine;
    Ref<SoundAsset> fever;
    Ref<SoundAsset> win;
    Ref<SoundAsset> lose;
    Ref<SoundAsset> click;

    void Fields(FieldVisitor& f) override;
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    /// Plays one of the sounds above, if the pack gives it.
    void Play(const Ref<SoundAsset>& sound, float gain = 1, float pitch = 1);

  private:
    void ListenToWidgets();
    void FollowTheEnd();

    bool winHeard = false;
    bool loseHeard = false;
};

}  // namespace scurry
