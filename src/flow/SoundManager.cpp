#include "flow/SoundManager.h"

#include "flow/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Singleton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"

namespace scurry {

void SoundManager::Fields(FieldVisitor& f) {
    Behaviour::Fields(f);
    f("step", step);
    f("hit", hit);
    f("splash", splash);
    f("whoosh", whoosh);
    f("pickup", pickup);
    f("checkpoint", checkpoint);
    f("flag", flag);
    f("trainAlert", trainAlert);
    f("trainBeep", trainBeep);
    f("trainHorn", trainHorn);
    f("engine", engine);
    f("fever", fever);
    f("win", win);
    f("lose", lose);
    f("click", click);
}

void SoundManager::Awake() {
    if (!ClaimSingleton(instance, *this)) return;
    // Made now, at load: a first hit sounds at once instead of after its synthesis.
    AudioService& audio = AudioService::Current();
    for (const Ref<SoundAsset>* sound :
         {&step, &hit, &splash, &whoosh, &pickup, &checkpoint, &flag, &trainAlert, &trainBeep,
          &trainHorn, &engine, &fever, &win, &lose, &click})
        if (*sound) audio.Prepare(**sound);
}

void SoundManager::Start() {
    ListenToWidgets();
}

void SoundManager::Play(const Ref<SoundAsset>& sound, float gain, float pitch) {
    if (sound) AudioService::Current().Play(*sound, gain, pitch);
}

void SoundManager::ListenToWidgets() {
    // The widgets live and die with the scene, as this does; a reload makes both anew.
    Ref<SoundManager> self(this);
    for (GameObject* root : GetScene()->Roots()) {
        for (Button* button : root->GetComponentsInChildren<Button>(true))
            button->onClick.AddListener([self] {
                if (self) self->Play(self->click);
            });
        for (Slider* slider : root->GetComponentsInChildren<Slider>(true))
            slider->onValueChanged.AddListener([self](float) {
                if (self) self->Play(self->click, 0.5f, 1.4f);
            });
    }
}

void SoundManager::LateUpdate() {
    FollowTheEnd();
}

// The fanfare once the win sequence starts, the sting once the lose sequence does; each again
// only after a reset has cleared its flag.
void SoundManager::FollowTheEnd() {
    GameManager* game = GameManager::instance.Get();
    if (!game) return;
    if (game->winSequence && !winHeard) Play(win);
    if (game->loseSequence && !loseHeard) Play(lose);
    winHeard = game->winSequence;
    loseHeard = game->loseSequence;
}

}  // namespace scurry
