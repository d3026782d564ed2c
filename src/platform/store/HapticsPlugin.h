// The haptics plug-in: plays one preset at once, or nothing where the machine has no haptics.
#pragma once

#include "platform/store/HapticPreset.h"

namespace scurry {

class HapticsPlugin {
  public:
    virtual ~HapticsPlugin() = default;

    /// Starts the preset now and returns at once; a value outside the seven plays nothing.
    virtual void Play(HapticPreset preset) = 0;
};

}  // namespace scurry
