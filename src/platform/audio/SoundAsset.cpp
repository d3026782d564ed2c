/*
 * Names a sound record's fields for a visitor and checks their values. Validate reports under the
 * same names that Fields uses and carries on after a fault, so one pass can list several.
 */
#include "platform/audio/SoundAsset.h"

#include <cmath>
#include <string>

namespace scurry {

void SoundAsset::Fields(FieldVisitor& f) {
    f("waveform", waveform);
    f("frequency", frequency);
    f("frequencyEnd", frequencyEnd);
    f("duration", duration);
    f("attack", attack);
    f("decay", decay);
    f("sustain", sustain);
    f("release", release);
    f("volume", volume);
    f("vibratoRate", vibratoRate);
    f("vibratoDepth", vibratoDepth);
    f("lowPass", lowPass);
    f("notes", notes);
    f("noteSpacing", noteSpacing);
}

namespace {

void InRange(const Faults& faults, std::string_view field, float value, float min, float max) {
    // Both limits are allowed; NaN and infinity are reported like any value out of range.
    if (std::isfinite(value) && value >= min && value <= max) return;
    faults.At(field).Error("must be from " + std::to_string(min) + " to " + std::to_string(max) +
                           ", not " + std::to_string(value));
}

}  // namespace

void SoundAsset::Validate(Faults& faults) const {
    const Faults& fields = faults;
    InRange(fields, "frequency", frequency, 20, 20000);
    // Zero is accepted here although it lies below the range, and likewise for lowPass.
    if (frequencyEnd != 0) InRange(fields, "frequencyEnd", frequencyEnd, 20, 20000);
    InRange(fields, "duration", duration, 0.001f, 10);
    InRange(fields, "attack", attack, 0, 10);
    InRange(fields, "decay", decay, 0, 10);
    InRange(fields, "sustain", sustain, 0, 1);
    InRange(fields, "release", release, 0, 10);
    InRange(fields, "volume", volume, 0, 1);
    InRange(fields, "vibratoRate", vibratoRate, 0, 100);
    InRange(fields, "vibratoDepth", vibratoDepth, 0, 24);
    if (lowPass != 0) InRange(fields, "lowPass", lowPass, 20, 20000);
    // The spacing is checked only when there are notes, so a record without them may hold any
    // value.
    if (!notes.empty()) InRange(fields, "noteSpacing", noteSpacing, 0.001f, 10);
    for (std::size_t i = 0; i < notes.size(); ++i)
        if (!std::isfinite(notes[i]) || std::abs(notes[i]) > 48)
            fields.At("notes").At(i).Error("must be within 48 semitones of the frequency");
}

}  // namespace scurry
