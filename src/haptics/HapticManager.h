// The one entry point for haptic feedback: plays a preset unless the player switched haptics off,
// and drops requests that come within 0.1 s of the last one played.
#pragma once

#include "common/HapticForce.h"
#include "platform/core/Component.h"

namespace scurry {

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
    bool CanVibrate() const;

    float vibrationTimer = 0;
    bool hapticActived = false;
};

}  // namespace scurry
