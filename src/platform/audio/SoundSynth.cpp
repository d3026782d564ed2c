#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace scurry {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Level of the attack, decay, sustain, release envelope at `t` seconds into a tone.
float Envelope(const SoundAsset& sound, double t) {
    if (t < sound.attack) return static_cast<float>(t / sound.attack);
    t -= sound.attack;
    if (t < sound.decay) return 1 - (1 - sound.sustain) * static_cast<float>(t / sound.decay);
    const double held = std::max(0.0, double(sound.duration) - sound.attack - sound.decay);
    t -= sound.decay;
    if (t < held) return sound.sustain;
    t -= held;
    if (t < sound.release) return sound.sustain * (1 - static_cast<float>(t / sound.release));
    return 0;
}

// One period of the waveform at phase `phase` in [0, 1).
float Wave(Waveform waveform, double phase, std::uint32_t& noise) {
    switch (waveform) {
        case Waveform::Sine:
            return static_cast<float>(std::sin(kTwoPi * phase));
        case Waveform::Square:
            return phase < 0.5 ? 0.8f : -0.8f;
        case Waveform::Saw:
            return static_cast<float>(2 * phase - 1) * 0.8f;
        case Waveform::Triangle:
            return static_cast<float>(phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase);
        case Waveform::Noise:
            // A fixed generator, so a sound is the same every time it is made.
            noise = noise * 1664525u + 1013904223u;
            return static_cast<float>(noise >> 8) / float(1 << 23) - 1.0f;
    }
    return 0;
}

// Adds one tone, starting at sample `start`, into `samples`.
void AddTone(const SoundAsset& sound, float semitones, std::size_t start,
             std::vector<float>& samples) {
    const double length = double(sound.duration) + sound.release;
    const auto count = static_cast<std::size_t>(length * kSampleRate);
    const double from = sound.frequency * std::pow(2.0, semitones / 12.0);
    const double to =
        sound.frequencyEnd > 0 ? sound.frequencyEnd * std::pow(2.0, semitones / 12.0) : from;
    // A one-pole low-pass: its coefficient from the cutoff; 1 lets everything through.
    const double alpha =
        sound.lowPass > 0 ? 1 - std::exp(-kTwoPi * sound.lowPass / kSampleRate) : 1.0;
    double phase = 0;
    double filtered = 0;
    std::uint32_t noise = 0x5eed;
    for (std::size_t i = 0; i < count && start + i < samples.size(); ++i) {
        const double t = double(i) / kSampleRate;
        const double share = std::min(1.0, t / std::max(1e-6, double(sound.duration)));
        // A sweep even to the ear; without one the power of 1 is 1, and costs nothing.
        double frequency = to == from ? from : from * std::pow(to / from, share);
        if (sound.vibratoRate > 0)
            frequency *=
                std::pow(2.0, sound.vibratoDepth / 12.0 * std::sin(kTwoPi * sound.vibratoRate * t));
        phase += frequency / kSampleRate;
        phase -= std::floor(phase);
        filtered += alpha * (Wave(sound.waveform, phase, noise) - filtered);
        samples[start + i] += static_cast<float>(filtered) * Envelope(sound, t) * sound.volume;
    }
}

}  // namespace

std::vector<float> Synthesize(const SoundAsset& sound) {
    const std::vector<float> single{0};
    const std::vector<float>& notes = sound.notes.empty() ? single : sound.notes;
    const double spacing = sound.notes.empty() ? 0 : sound.noteSpacing;
    const double length =
        spacing * double(notes.size() - 1) + double(sound.duration) + sound.release;
    std::vector<float> samples(static_cast<std::size_t>(length * kSampleRate) + 1, 0.0f);
    for (std::size_t n = 0; n < notes.size(); ++n)
        AddTone(sound, notes[n], static_cast<std::size_t>(spacing * double(n) * kSampleRate),
                samples);
    for (float& sample : samples)
        sample = std::clamp(sample, -1.0f, 1.0f);
    return samples;
}

}  // namespace scurry
