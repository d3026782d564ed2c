// The one entry point for haptic feedback: plays a preset unless the player switched haptics off,
// and drops requests that come within 0.1 s of the last one played.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Fields.h"

#include <cstdint>
#include <span>

namespace scurry {

enum class HapticForce : std::int32_t {
    Selection,
    Success,
    Warning,
    Failure,
    Light,
    Medium,
    Heavy
};

inline std::span<const EnumEntry> EnumEntries(HapticForce) {
    static constexpr EnumEntry entries[]{{"Selection", 0}, {"Success", 1}, {"Warning", 2},
                                         {"Failure", 3},   {"Light", 4},   {"Medium", 5},
                                         {"Heavy", 6}};
    return entries;
}

class HapticManager : public Behaviour {
    SCURRY_COMPONENT(HapticManager)

  public:
    static inline Ref<HapticManager> instance;

    void Awake() override;
    void Update() override;

    /// Asks for one pulse; see the class comment for when it plays.
    void Haptic(HapticForce force);
    /// Starts the 0.1 s quiet window without playing anything.
    void Vibrate();

    bool HapticActived() const { return hapticActived; }
    void SetHapticActived(bool value) { hapticActived = value; }

  private:
    bool CanVibrate() const { return vibrationTimer <= 0; }

    float vibrationTimer = 0;
    bool hapticActived = false;
};

}  // namespace scurry
