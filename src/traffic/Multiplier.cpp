/*
 * Runs a pickup from its random draw to its removal. Initialisation picks the kind and places the
 * pickup, FixedUpdate waits out the delay and then moves it between the ends of the lane, and
 * Disapear stops it and starts the sequence that shrinks and destroys it. The `used` flag links
 * these stages: it is cleared at the start and set once on collection.
 */
#include "traffic/Multiplier.h"

#include "crowd/Player.h"
#include "flow/GameManager.h"
#include "flow/PrefAndConst.h"
#include "haptics/HapticManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"

#include <cmath>
#include <string>

namespace scurry {

namespace {
// The label lies flat on the ground, readable from the camera behind the crowd.
constexpr Vec3 kLabelEuler{90, 90, 0};

// The crowd's fever counts only in a scene with a level generator.
bool GatherForFever() {
    const GameManager* game = GameManager::instance.Get();
    return game && game->currentLevel && game->currentPlayer && game->currentPlayer->feverOn;
}
}  // namespace

void Multiplier::Fields(FieldVisitor& f) {
    Behaviour::Fields(f);
    f("rigid", rigid, Required);
    f("text", text, Required);
    f("skin", skin, Required);
    f("lineID", lineID);
}

void Multiplier::Initialisation() {
    const PrefAndConst& tuning = *PrefAndConst::instance;
    const std::vector<int>& weights = tuning.multiplierWeight;
    // Each entry is itself an index of a kind, so repeats set the odds: with {0, 0, 1}, kind 0
    // fills two of the three slots.
    skinID = weights[Random::Range(0, static_cast<int>(weights.size()))];
    const MultiplierData& kind = *tuning.allMultipliers[skinID];
    text->text = "+" + std::to_string(kind.value);
    if (kind.mat) skin->SetMaterial(*kind.mat);
    used = false;
    text->GetNode().SetEulerAngles(kLabelEuler);
    Node& node = GetNode();
    // Centres the pickup on its lane first; only the world z is then replaced, so x and y stay
    // those of the lane.
    node.SetLocalPosition({0, 0, 0});
    Vec3 start = node.Position();
    start.z = -tuning.maxZ;
    node.SetPosition(start);
    sens = 1;
    delay = tuning.delayBetweenMulti * static_cast<float>(lineID);
}

void Multiplier::FixedUpdate() {
    if (used) return;
    const float h = Time::DeltaTime();
    if (delay > 0) {
        delay = delay - h;
        return;
    }
    const PrefAndConst& tuning = *PrefAndConst::instance;
    const float targetZ = GatherForFever() ? 0.0f : tuning.maxZ * static_cast<float>(sens);
    const float step = tuning.multiSpeed * h;
    const Vec3 position = rigid->Position();
    const Vec3 moved = MoveTowards(position, {position.x, position.y, targetZ}, step);
    rigid->SetPosition(moved);
    // Turns round once less than a step remains, without needing an exact hit on the end. While
    // gathered at z = 0 in fever this holds at every step, so `sens` keeps flipping there.
    if (std::abs(moved.z - targetZ) < step) sens = -sens;
}

void Multiplier::Disapear() {
    if (HapticManager::instance) HapticManager::instance->Haptic(HapticForce::Medium);
    // Set before the sequence starts, so that FixedUpdate no longer moves the pickup while it
    // shrinks.
    used = true;
    StartSequence(DisapearSequence());
}

Sequence Multiplier::DisapearSequence() {
    const TweenSettings shrink = PrefAndConst::instance->multiplierDisapear;
    Tweens::Scale(GetNode(), {0, 0, 0}, shrink.duration)
        .SetEase(shrink.ease)
        .SetDelay(shrink.delay);
    co_await WaitSeconds(shrink.duration);
    Destroy(GetGameObject());
}

}  // namespace scurry
