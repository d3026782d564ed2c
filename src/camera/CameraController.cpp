/*
 * Places the camera from designer poses, either by snapping it each frame or by handing it to
 * tweens. The late update picks the owner: the lost view comes first, then the win tweens, and
 * otherwise the in-game pose around the crowd.
 */
#include "camera/CameraController.h"

#include "crowd/EndManager.h"
#include "crowd/Player.h"
#include "flow/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/tween/Tweens.h"

namespace scurry {

void CameraController::Fields(FieldVisitor& f) {
    Behaviour::Fields(f);
    f("cam", cam, Required);
    f("camDataInGame", camDataInGame);
    f("camDataLost", camDataLost);
    f("camDataWin", camDataWin);
    f("debugCorner", debugCorner);
    f("debugDrawDist", debugDrawDist);
}

// Without a game or a current player the camera stays where it was last put.
void CameraController::LateUpdate() {
    GameManager* game = GameManager::instance.Get();
    if (!game || !game->currentPlayer) return;
    if (game->loseSequence) {
        CamLostUpdate(lastCharacter);
        return;
    }
    // While winning the tweens of CameraWin own the camera.
    if (game->winSequence) return;
    SetOnTarget(camDataInGame, game->currentPlayer->GetNode().Position());
}

void CameraController::SetOnTarget(const CamData& data, const Vec3& target) {
    Node& node = cam->GetNode();
    node.SetPosition(target + data.position);
    node.SetRotation(EulerToQuat(data.rotation));
    cam->fieldOfView = data.fov;
}

// The goal is worked out once, so a target that moves later is not followed. All three tweens
// share duration, ease and delay, which keeps position, rotation and fov in step.
void CameraController::TweenOnTarget(const CamData& data, const Vec3& target) {
    Node& node = cam->GetNode();
    const TweenSettings& tween = data.tween;
    Tweens::Move(node, target + data.position, tween.duration)
        .SetEase(tween.ease)
        .SetDelay(tween.delay);
    Tweens::Rotate(node, data.rotation, tween.duration, RotateMode::Shortest)
        .SetEase(tween.ease)
        .SetDelay(tween.delay);
    Camera& camera = *cam;
    Tweens::To<float>(
        camera, [&camera] { return camera.fieldOfView; },
        [&camera](float fov) { camera.fieldOfView = fov; }, data.fov, tween.duration)
        .SetEase(tween.ease)
        .SetDelay(tween.delay);
}

void CameraController::CameraGameOver(Character& character) {
    lostCamProgression = 0;
    lastCharacter = &character;
    // Real time: the lost view glides on while the game is slowed or stopped.
    Tweens::To<float>(
        *this, [this] { return lostCamProgression; },
        [this](float progression) { lostCamProgression = progression; }, 1.0f,
        camDataLost.tween.duration)
        .SetIgnoreTimeScale();
}

void CameraController::CamLostUpdate(const Ref<Character>& character) {
    // A loss the crowd did not report leaves no member to follow.
    if (!character || !character->hips) return;
    const float t = Clamp01(lostCamProgression);
    // The glide is what is left of the in-game offset. With heights of 10 in game and 4 when lost,
    // t = 0.25 adds 4.5 to 4, giving 8.5. The hips are followed because a ragdoll's bones move
    // apart from its root.
    const Vec3 glide = (camDataInGame.position - camDataLost.position) * (1 - t);
    SetOnTarget(camDataLost, character->hips->Position() + glide);
}

// Relies on the win sequence being set while the tweens run; otherwise the late update would snap
// the camera back each frame. The game and its end script must exist.
void CameraController::CameraWin() {
    TweenOnTarget(camDataWin, GameManager::instance->endScript->GetNode().Position());
}

void CameraController::CameraStart() {
    SetOnTarget(camDataInGame, {0, 0, 0});
}

// The corners are a snapshot, so call this again after the camera moves.
void CameraController::GetCorner(float d) {
    upperLeft = cam->ViewportToWorldPoint({0, 1, d});
    upperRight = cam->ViewportToWorldPoint({1, 1, d});
    lowerLeft = cam->ViewportToWorldPoint({0, 0, d});
    lowerRight = cam->ViewportToWorldPoint({1, 0, d});
}

}  // namespace scurry
