#include "platform/store/Rumble.h"

namespace scurry {

// Impacts are short taps that grow with their weight; the notifications (success, warning,
// failure) last longer so they read as messages rather than hits. Gamepad motors barely spin up
// in under about 40 ms, so nothing is shorter than that.
Rumble RumbleFor(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Selection:
            return {0.20f, 0.04f};
        case HapticPreset::Success:
            return {0.50f, 0.15f};
        case HapticPreset::Warning:
            return {0.70f, 0.20f};
        case HapticPreset::Failure:
            return {0.90f, 0.30f};
        case HapticPreset::LightImpact:
            return {0.35f, 0.05f};
        case HapticPreset::MediumImpact:
            return {0.60f, 0.07f};
        case HapticPreset::HeavyImpact:
            return {1.00f, 0.10f};
    }
    return {};
}

}  // namespace scurry
