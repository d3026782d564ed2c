#include "traffic/TrainWarner.h"

#include "flow/PrefAndConst.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "traffic/Car.h"
#include "traffic/Line.h"

namespace scurry {

namespace {
// The countdown aims at a point this far ahead of the locomotive, so that "0" shows a little
// before the train itself is there.
constexpr float kLeadDistance = 50;
constexpr float kCountdownShare = 0.25f;  // of the predicted arrival time, per step
constexpr float kCoolDown = 1;            // seconds after "0" before the sign can fire again

TweenHandle ScaleSign(Node& sign, const Vec3& to) {
    const TweenSettings& tween = PrefAndConst::instance->warningTween;
    return Tweens::Scale(sign, to, tween.duration).SetEase(tween.ease);
}
}  // namespace

void TrainWarner::Fields(FieldVisitor& f) {
    Behaviour::Fields(f);
    f("trainTrack", trainTrack);
    f("closeDistance", closeDistance);
    f("text", text, Required);
}

void TrainWarner::Start() {
    GetNode().SetLocalScale({0, 0, 0});
}

void TrainWarner::Update() {
    if (!trainTrack || trainTrack->allCars.empty() || !trainTrack->allCars.front()) return;
    const Car& locomotive = *trainTrack->allCars.front();
    const Node& front = locomotive.GetNode();
    const Vec3 forward = front.Forward();
    const Vec3 v = GetNode().Position() - (front.Position() + kLeadDistance * forward);
    if (sequenceOn) return;
    if (glm::length(v) > closeDistance) return;
    if (Sign(v.z) != Sign(forward.z)) return;
    StartSequence(WarningSequence(glm::length(v) / locomotive.speed));
}

Sequence TrainWarner::WarningSequence(float time) {
    sequenceOn = true;
    ScaleSign(GetNode(), {1, 1, 1});
    text->text = "!";
    co_await WaitSeconds(time * kCountdownShare);
    text->text = "3";
    co_await WaitSeconds(time * kCountdownShare);
    text->text = "2";
    co_await WaitSeconds(time * kCountdownShare);
    text->text = "1";
    co_await WaitSeconds(time * kCountdownShare);
    text->text = "0";
    ScaleSign(GetNode(), {0, 0, 0});
    co_await WaitSeconds(kCoolDown);
    sequenceOn = false;
}

}  // namespace scurry
