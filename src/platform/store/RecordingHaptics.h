// Haptics that keep every preset played, for tests to read back.
#pragma once

#include "platform/store/HapticsPlugin.h"

#include <vector>

namespace scurry {

class RecordingHaptics final : public HapticsPlugin {
  public:
    void Play(HapticPreset preset) override { played.push_back(preset); }

    /// Every preset played so far, oldest first.
    std::vector<HapticPreset> played;
};

}  // namespace scurry
