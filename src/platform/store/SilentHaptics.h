// Haptics for a machine that has none: every preset plays nothing.
#pragma once

#include "platform/store/HapticsPlugin.h"

namespace scurry {

class SilentHaptics final : public HapticsPlugin {
  public:
    void Play(HapticPreset) override {}
};

}  // namespace scurry
