// A sound as designers write it: record type "Sound", synthesized when the pack loads, so the
// pack ships no recorded files. One tone (or a run of tones) shaped by an envelope.
#pragma once

#include "platform/core/Fields.h"
#include "platform/data/Faults.h"

#include <cstdint>
#include <span>
#include <vector>

namespace scurry {

enum class Waveform : std::int32_t { Sine, Square, Saw, Triangle, Noise };

inline std::span<const EnumEntry> EnumEntries(Waveform) {
    static constexpr EnumEntry entries[]{
        {"Sine", 0}, {"Square", 1}, {"Saw", 2}, {"Triangle", 3}, {"Noise", 4}};
    return entries;
}

class SoundAsset final : public Asset {
  public:
    static constexpr std::string_view kTypeName = "Sound";

    void Fields(FieldVisitor& f);
    void Validate(Faults& faults) const;

    Waveform waveform = Waveform::Sine;
    float frequency = 440;   ///< Hz at the start of each tone
    float frequencyEnd = 0;  ///< Hz at the end of each tone, swept smoothly; 0: no sweep
    float duration = 0.2f;   ///< seconds each tone is held, before its release
    float attack = 0.005f;   ///< seconds from silence to full level
    float decay = 0.05f;     ///< seconds from full level down to the sustain level
    float sustain = 0.7f;    ///< level held until the release, 0 to 1
    float release = 0.1f;    ///< seconds from the sustain level back to silence
    float volume = 0.5f;     ///< peak level, 0 to 1
    float vibratoRate = 0;   ///< Hz of the pitch wobble; 0: none
    float vibratoDepth = 0;  ///< semitones the pitch wobbles either way
    float lowPass = 0;       ///< Hz above which the tone is softened; 0: no filter
    /// Semitones above `frequency` of each tone of a run (a chime, a fanfare); empty: one tone.
    std::vector<float> notes;
    float noteSpacing = 0.1f;  ///< seconds between the starts of the tones of a run
};

}  // namespace scurry
