#include "traffic/PathFollowerPhysicalized.h"

#include "crowd/Player.h"
#include "flow/GameManager.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"

namespace scurry {

namespace {
constexpr float kStopDuration = 1;  // seconds of StopSlowly's glide to a halt

// A scene without a crowd (a test bench, the start of a reset) counts as out of fever.
bool CrowdInFever() {
    const GameManager* game = GameManager::instance.Get();
    return game && game->currentPlayer && game->currentPlayer->feverOn;
}
}  // namespace

void PathFollowerPhysicalized::Fields(FieldVisitor& f) {
    Behaviour::Fields(f);
    f("rigid", rigid, Required);
    f("followedPath", followedPath);
    f("endOfPathInstruction", endOfPathInstruction);
    f("speed", speed);
    f("distanceTravelled", distanceTravelled);
}

void PathFollowerPhysicalized::FixedUpdate() {
    if (!followedPath) return;
    distanceTravelled = distanceTravelled + speed * Time::DeltaTime() * speedMultiplier;
    PlaceOnPath();
}

void PathFollowerPhysicalized::Update() {
    if (stopped) return;
    const float d = CrowdInFever() ? -Time::DeltaTime() : Time::DeltaTime();
    speedMultiplier = Clamp(speedMultiplier + d, 0.0f, 1.0f);
}

void PathFollowerPhysicalized::PlaceOnPath() {
    const BezierPath& path = followedPath->Path();
    const float t = distanceTravelled / path.Length();
    rigid->SetPosition(path.PointAtFraction(t, endOfPathInstruction));
    // The path's rotation lies on its side; a 90° roll about the vehicle's own Z (applied on the
    // right, in its local frame) stands it upright.
    static const Quat roll = EulerToQuat({0, 0, 90});
    GetNode().SetRotation(path.RotationAtFraction(t, endOfPathInstruction) * roll);
}

void PathFollowerPhysicalized::StopSlowly() {
    stopped = true;
    Tweens::To<float>(
        *this, [this] { return speedMultiplier; }, [this](float v) { speedMultiplier = v; }, 0.0f,
        kStopDuration);
}

}  // namespace scurry
