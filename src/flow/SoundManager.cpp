#include "flow/SoundManager.h"

#include "crowd/Character.h"
#include "crowd/Player.h"
#include "flow/GameManager.h"
#include "level/CheckPoint.h"
#include "level/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Singleton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "traffic/Car.h"
#include "traffic/Line.h"
#include "traffic/TrainWarner.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace scurry {

namespace {
// One member alone steps this often, seconds; a crowd of n patters sqrt(1 + n / 4) times faster.
constexpr float kStepInterval = 0.3f;
constexpr float kStepWobble = 0.12f;  // pitch of each step, either way
// Vehicles are heard from this far from the crowd's centre, world units, louder as they near.
constexpr float kEngineRange = 14;
constexpr float kEngineGain = 0.8f;
// The engine's pitch: at rest, and added per world unit per second of the nearest vehicle.
constexpr float kEngineIdlePitch = 0.7f;
constexpr float kEnginePitchPerSpeed = 0.05f;
constexpr float kEngineMaxPitch = 1.8f;
// Each "+N" chime a little higher for a bigger N, up to this many.
constexpr int kPickupSteps = 10;
constexpr float kPickupPitchStep = 0.03f;
}  // namespace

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

// The end comes last: the last checkpoint's ding is heard before the fanfare it sets off.
void SoundManager::LateUpdate() {
    GameManager* game = GameManager::instance.Get();
    if (!game) return;
    WatchLevel(*game);
    if (Player* crowd = watched.Get()) {
        FollowTheCrowd(*crowd);
        FollowTheCheckpoints();
        FollowTheTrains();
        FollowTheEngines(*crowd);
        FollowTheFever(*crowd);
    } else {
        StopLoops();
    }
    FollowTheEnd();
}

void SoundManager::OnDestroy() {
    StopLoops();
}

void SoundManager::StopLoops() {
    AudioService& audio = AudioService::Current();
    audio.Stop(engineVoice);
    audio.Stop(feverVoice);
}

void SoundManager::WatchLevel(GameManager& game) {
    if (watched.Get() == game.currentPlayer.Get()) return;
    watched = game.currentPlayer;
    lastCrowd.clear();
    wasActivated = false;
    checkPoints.clear();
    signs.clear();
    vehicles.clear();
    if (!watched) return;
    if (game.currentLevel)
        for (const Ref<CheckPoint>& checkPoint : game.currentLevel->allCheckpoints)
            checkPoints.push_back({checkPoint, checkPoint && checkPoint->reached});
    if (!game.trash) return;
    GameObject& level = game.trash->GetGameObject();
    for (TrainWarner* warner : level.GetComponentsInChildren<TrainWarner>(true))
        signs.push_back({warner, ""});
    for (Line* line : level.GetComponentsInChildren<Line>(true))
        vehicles.insert(vehicles.end(), line->allCars.begin(), line->allCars.end());
}

// Only a crowd in play gains or loses members; the level's own set-up and clearing stay quiet.
void SoundManager::FollowTheCrowd(Player& crowd) {
    const float x = crowd.GetNode().Position().x;
    // Most frames nobody joins or leaves; only a changed list is searched member by member.
    const bool same = lastCrowd == crowd.crowd;
    if (crowd.activated && wasActivated && !same) {
        int gained = 0;
        for (const Ref<Character>& member : crowd.crowd)
            if (std::find(lastCrowd.begin(), lastCrowd.end(), member) == lastCrowd.end()) ++gained;
        for (const Ref<Character>& member : lastCrowd) {
            if (!member ||
                std::find(crowd.crowd.begin(), crowd.crowd.end(), member) != crowd.crowd.end())
                continue;
            // Water takes a member only after some time in it without a boat.
            Play(member->SinkTimer() > 0 ? splash : hit);
        }
        if (gained > 0)
            Play(pickup, 1,
                 1 + kPickupPitchStep * static_cast<float>(std::min(gained, kPickupSteps)));
    }
    Footsteps(crowd, crowd.activated && wasActivated && x > lastX);
    if (!same) lastCrowd = crowd.crowd;
    wasActivated = crowd.activated;
    lastX = x;
}

void SoundManager::Footsteps(const Player& crowd, bool running) {
    if (!running || crowd.crowd.empty()) {
        stepTimer = 0;
        return;
    }
    stepTimer -= Time::DeltaTime();
    if (stepTimer > 0) return;
    const float members = static_cast<float>(crowd.crowd.size());
    stepTimer = kStepInterval / std::sqrt(1 + members / 4);
    std::uniform_real_distribution<float> around(-kStepWobble, kStepWobble);
    Play(step, 0.8f + around(wobble), 1 + around(wobble));
}

void SoundManager::FollowTheCheckpoints() {
    for (CheckPointSeen& seen : checkPoints) {
        if (!seen.checkPoint) continue;
        if (seen.checkPoint->reached && !seen.reached) {
            Play(checkpoint);
            Play(flag);
        }
        seen.reached = seen.checkPoint->reached;
    }
}

// A sign counts "!", "3", "2", "1", "0": an alert as it pops up, a beep a second, the horn as the
// train arrives. Its text is only heard while its countdown runs; the sign rests on "!".
void SoundManager::FollowTheTrains() {
    for (SignSeen& seen : signs) {
        if (!seen.warner || !seen.warner->text) continue;
        const std::string now = seen.warner->SequenceOn() ? seen.warner->text->text : "";
        if (now == seen.text) continue;
        seen.text = now;
        if (now == "!")
            Play(trainAlert);
        else if (now == "3" || now == "2" || now == "1")
            Play(trainBeep, 1, 1 + 0.06f * static_cast<float>('3' - now[0]));
        else if (now == "0")
            Play(trainHorn);
    }
}

void SoundManager::FollowTheEngines(const Player& crowd) {
    AudioService& audio = AudioService::Current();
    if (!crowd.activated || !engine) {
        audio.Stop(engineVoice);
        return;
    }
    const Vec3 centre = crowd.GetNode().Position();
    float nearest = std::numeric_limits<float>::max();
    float nearestSpeed = 0;
    for (const Ref<Car>& car : vehicles) {
        if (!car || !car->GetGameObject().ActiveInScene()) continue;
        Vec3 apart = car->GetNode().Position() - centre;
        apart.y = 0;
        const float distance = glm::length(apart);
        if (distance >= nearest) continue;
        nearest = distance;
        nearestSpeed = car->stopped ? 0 : car->speed * car->speedMultiplier;
    }
    const float closeness = std::clamp(1 - nearest / kEngineRange, 0.0f, 1.0f);
    const float gain = kEngineGain * closeness * closeness;
    const float pitch =
        std::min(kEngineIdlePitch + kEnginePitchPerSpeed * nearestSpeed, kEngineMaxPitch);
    if (!engineVoice) engineVoice = audio.PlayLoop(*engine, gain, pitch);
    audio.SetGain(engineVoice, gain);
    audio.SetPitch(engineVoice, pitch);
}

void SoundManager::FollowTheFever(const Player& crowd) {
    AudioService& audio = AudioService::Current();
    if (crowd.feverOn && !feverVoice && fever) feverVoice = audio.PlayLoop(*fever);
    if (!crowd.feverOn) audio.Stop(feverVoice);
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
