#include "haptics/HapticManager.h"

#include "platform/core/Singleton.h"
#include "platform/core/World.h"
#include "platform/store/HapticPreset.h"
#include "platform/store/Stores.h"

namespace scurry {

namespace {
constexpr float kQuietWindow = 0.1f;  // seconds between two pulses
// Counted down in frames, the window may stop a rounding short of zero when exactly its length
// has passed (ten frames of 0.01 s leave 1.5e-8 s of it); that much is as good as over.
constexpr float kRoundingLeft = 1e-5f;
}  // namespace

void HapticManager::Awake() {
    if (!ClaimSingleton(instance, *this)) return;
    hapticActived = Stores::Current().Preferences().GetInt("Haptic", 1) == 1;
}

void HapticManager::Update() {
    if (vibrationTimer > 0) vibrationTimer -= Time::DeltaTime();
}

void HapticManager::Haptic(HapticForce force) {
    if (!hapticActived || !CanVibrate()) return;
    auto value = static_cast<std::int32_t>(force);
    if (value >= 0 && value <= static_cast<std::int32_t>(HapticForce::Heavy))
        Stores::Current().Haptics().Play(static_cast<HapticPreset>(value));
    vibrationTimer = kQuietWindow;
}

bool HapticManager::CanVibrate() const {
    return vibrationTimer <= kRoundingLeft;
}

void HapticManager::Vibrate() {
    vibrationTimer = kQuietWindow;
}

}  // namespace scurry
