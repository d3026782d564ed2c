// Haptics on a desktop: each preset rumbles the first open game controller, the same strength on
// both motors, for the preset's length. Without a controller it plays nothing.
#pragma once

#include "platform/store/HapticsPlugin.h"

namespace scurry {

class SdlRumbleHaptics final : public HapticsPlugin {
  public:
    void Play(HapticPreset preset) override;
};

}  // namespace scurry
