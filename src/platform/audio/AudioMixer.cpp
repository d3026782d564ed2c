#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace scurry {

namespace {

// The limiter aims below full scale so that a clamp is rarely needed, comes down fast and
// recovers over about a tenth of a second, which the ear hears as loudness, not as a click.
constexpr float kCeiling = 0.9f;
constexpr float kRecovery = 0.0002f;

}  // namespace

void AudioMixer::Send(const Command& command) {
    // A full ring means the audio thread has stopped taking commands; dropping is all that can
    // be done without blocking the game.
    commands.Push(command);
}

void AudioMixer::Play(std::uint32_t id, SoundSamples sound, float gain, float pitch, bool loop) {
    Send({Kind::Play, loop, id, sound, gain, pitch});
}

void AudioMixer::Stop(std::uint32_t id) {
    Send({Kind::Stop, false, id, {}, 0, 1});
}

void AudioMixer::SetGain(std::uint32_t id, float gain) {
    Send({Kind::Gain, false, id, {}, gain, 1});
}

void AudioMixer::SetPitch(std::uint32_t id, float pitch) {
    Send({Kind::Pitch, false, id, {}, 0, pitch});
}

void AudioMixer::SetMasterVolume(float volume) {
    Send({Kind::Master, false, 0, {}, std::clamp(volume, 0.0f, 1.0f), 1});
}

AudioMixer::Voice* AudioMixer::Find(std::uint32_t id) {
    for (Voice& voice : voices)
        if (voice.playing && voice.id == id) return &voice;
    return nullptr;
}

void AudioMixer::Apply(const Command& command) {
    switch (command.kind) {
        case Kind::Play: {
            if (command.sound.count < 2) return;
            Voice* slot = nullptr;
            for (Voice& voice : voices) {
                if (!voice.playing) {
                    slot = &voice;
                    break;
                }
                if (!voice.loop && (!slot || voice.gain < slot->gain)) slot = &voice;
            }
            if (!slot) return;  // every voice is a loop: the new sound waits for none
            *slot = {command.id,    command.sound, 0,   command.value,
                     command.pitch, command.loop,  true};
            break;
        }
        case Kind::Stop:
            if (Voice* voice = Find(command.id)) voice->playing = false;
            break;
        case Kind::Gain:
            if (Voice* voice = Find(command.id)) voice->gain = command.value;
            break;
        case Kind::Pitch:
            if (Voice* voice = Find(command.id)) voice->pitch = command.pitch;
            break;
        case Kind::Master:
            master = command.value;
            break;
    }
}

// Adds `count` samples of the voice into `block`, each read between two samples of its sound
// for any pitch. Locals, not the voice's fields, in the loop: the block could alias them.
void AudioMixer::AddVoice(Voice& voice, float* block, std::size_t count) {
    const float* data = voice.sound.data;
    const double last = static_cast<double>(voice.sound.count - 1);
    const double step = voice.pitch;
    const float gain = voice.gain;
    double position = voice.position;
    for (std::size_t i = 0; i < count; ++i) {
        if (position >= last) {
            if (!voice.loop) {
                voice.playing = false;
                break;
            }
            position -= last;
        }
        const auto index = static_cast<std::size_t>(position);
        const float share = static_cast<float>(position - static_cast<double>(index));
        block[i] += (data[index] + (data[index + 1] - data[index]) * share) * gain;
        position += step;
    }
    voice.position = position;
}

void AudioMixer::Mix(std::span<float> out) {
    while (const auto command = commands.Pop())
        Apply(*command);
    // Voice by voice over a block of frames, then the limiter over the block.
    constexpr std::size_t kBlock = 256;
    float block[kBlock];
    const std::size_t frames = out.size() / 2;
    for (std::size_t start = 0; start < frames; start += kBlock) {
        const std::size_t count = std::min(kBlock, frames - start);
        std::fill(block, block + count, 0.0f);
        for (Voice& voice : voices)
            if (voice.playing) AddVoice(voice, block, count);
        for (std::size_t i = 0; i < count; ++i) {
            const float sum = block[i] * master;
            const float level = std::abs(sum) * limiterGain;
            if (level > kCeiling)
                limiterGain = kCeiling / std::abs(sum);
            else
                limiterGain = std::min(1.0f, limiterGain + kRecovery);
            const float sample = std::clamp(sum * limiterGain, -1.0f, 1.0f);
            out[2 * (start + i)] = sample;
            out[2 * (start + i) + 1] = sample;
        }
    }
    int playing = 0;
    for (const Voice& voice : voices)
        playing += voice.playing ? 1 : 0;
    active.store(playing, std::memory_order_relaxed);
}

}  // namespace scurry
