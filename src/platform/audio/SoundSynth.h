// Turns a sound record into samples, once, when the pack loads.
#pragma once

#include "platform/audio/SoundAsset.h"

#include <vector>

namespace scurry {

/// The mixer's sample rate: every sound is made at it and the device plays at it.
constexpr int kSampleRate = 48000;

/// One channel of samples in [-1, 1] at kSampleRate: every tone of the sound with its envelope,
/// sweep, vibrato and filter. The same record always gives the same samples.
std::vector<float> Synthesize(const SoundAsset& sound);

}  // namespace scurry
