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
#include <random>
#include <string>
#include <vector>

namespace scurry {

class Car;
class Character;
class CheckPoint;
class GameManager;
class Player;
class TrainWarner;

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
    void OnDestroy() override;

    /// Plays one of the sounds above, if the pack gives it.
    void Play(const Ref<SoundAsset>& sound, float gain = 1, float pitch = 1);

  private:
    void ListenToWidgets();
    void FollowTheEnd();
    /// A new crowd means a new level: its signs, vehicles and checkpoints are looked up once.
    void WatchLevel(GameManager& game);
    void FollowTheCrowd(Player& crowd);
    void Footsteps(const Player& crowd, bool running);
    void FollowTheCheckpoints();
    void FollowTheTrains();
    void FollowTheEngines(const Player& crowd);
    void FollowTheFever(const Player& crowd);
    void StopLoops();

    bool winHeard = false;
    bool loseHeard = false;

    Ref<Player> watched;
    std::vector<Ref<Character>> lastCrowd;
    bool wasActivated = false;
    float lastX = 0;
    /// Seconds until the next footstep.
    float stepTimer = 0;
    /// The footsteps' own draws: the game's random source gives the same game with or without
    /// sound.
    std::minstd_rand wobble{0x5c0ffeu};

    struct CheckPointSeen {
        Ref<CheckPoint> checkPoint;
        bool reached = false;
    };
    std::vector<CheckPointSeen> checkPoints;
    struct SignSeen {
        Ref<TrainWarner> warner;
        std::string text;
    };
    std::vector<SignSeen> signs;
    std::vector<Ref<Car>> vehicles;

    SoundVoice engineVoice;
    SoundVoice feverVoice;
};

}  // namespace scurry
