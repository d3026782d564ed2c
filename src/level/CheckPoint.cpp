/*
 * A "Player" collider entering triggers the reach once; those leaving report to the current level.
 * The reach sets the flag, informs the level, then starts the haptic pulse and the tween.
 */
#include "level/CheckPoint.h"

#include "flow/GameManager.h"
#include "flow/PrefAndConst.h"
#include "haptics/HapticManager.h"
#include "level/Level.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"

namespace scurry {

namespace {
constexpr std::string_view kCrowdTag = "Player";
}  // namespace

void CheckPoint::Fields(FieldVisitor& f) {
    Behaviour::Fields(f);
    f("collid", collid);
    f("skin", skin);
    f("text", text, Required);
    f("cadre", cadre, Required);
    f("checkPointFx", checkPointFx);
    f("flagPole", flagPole, Required);
    f("reached", reached);
}

void CheckPoint::OnTriggerEnter(Collider& other) {
    if (other.GetGameObject().CompareTag(kCrowdTag) && !reached) CheckPointReached();
}

// Not gated by reached, so the level hears of each "Player" collider that leaves, not just the
// first.
void CheckPoint::OnTriggerExit(Collider& other) {
    if (other.GetGameObject().CompareTag(kCrowdTag))
        GameManager::instance->currentLevel->LeavingCheckPoint();
}

void CheckPoint::CheckPointReached() {
    reached = true;
    Level& level = *GameManager::instance->currentLevel;
    // Set before level.CheckPointReached(), which compares it with the last checkpoint to decide
    // the win.
    level.lastCheckPoint = this;
    level.CheckPointReached();
    HapticManager::instance->Haptic(HapticForce::Light);
    const TweenSettings& grow = PrefAndConst::instance->PoleScaleTween;
    Tweens::Scale(*flagPole, {1, 1, 1}, grow.duration).SetEase(grow.ease);
}

}  // namespace scurry
