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
    f("text", text);
    f("cadre", cadre);
    f("checkPointFx", checkPointFx);
    f("flagPole", flagPole);
    f("reached", reached);
}

void CheckPoint::Validate(CheckReport& report) const {
    if (!text) report.Error("text", "not set: the generator writes the checkpoint's share here");
    if (!cadre) report.Error("cadre", "not set: the generator tints the label's frame");
    if (!flagPole) report.Error("flagPole", "not set: the flag pole grows when the crowd arrives");
}

void CheckPoint::OnTriggerEnter(Collider& other) {
    if (other.GetGameObject().CompareTag(kCrowdTag) && !reached) CheckPointReached();
}

void CheckPoint::OnTriggerExit(Collider& other) {
    if (other.GetGameObject().CompareTag(kCrowdTag))
        GameManager::instance->currentLevel->LeavingCheckPoint();
}

void CheckPoint::CheckPointReached() {
    reached = true;
    Level& level = *GameManager::instance->currentLevel;
    level.lastCheckPoint = this;
    level.CheckPointReached();
    HapticManager::instance->Haptic(HapticForce::Light);
    const TweenSettings& grow = PrefAndConst::instance->PoleScaleTween;
    Tweens::Scale(*flagPole, {1, 1, 1}, grow.duration).SetEase(grow.ease);
}

}  // namespace scurry
