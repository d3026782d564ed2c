/*
 * Turns requests to play sound records into mixer commands and tells the output about each start.
 * Samples are synthesized on first use and cached by the record's address, so a record must stay
 * at its address while the service uses it.
 */
#include "platform/audio/AudioService.h"

#include "platform/audio/SoundSynth.h"

#include <algorithm>

namespace scurry {

AudioService::AudioService(World& owner)
    : world(owner), output(std::make_unique<RecordingAudio>()) {}

AudioService::~AudioService() {
    // The output goes first, so a device stops calling the mixer while the mixer and the samples
    // still exist.
    output.reset();
}

void AudioService::SetOutput(std::unique_ptr<AudioOutput> replacement) {
    output = std::move(replacement);
    mixer.SetMasterVolume(master);
}

void AudioService::Prepare(const SoundAsset& sound) {
    // Samples are made once and kept for the service's life: a voice may still be reading them.
    if (!samples.contains(&sound)) samples.emplace(&sound, Synthesize(sound));
}

SoundVoice AudioService::Play(const SoundAsset& sound, float gain, float pitch) {
    return Start(sound, gain, pitch, false);
}

SoundVoice AudioService::PlayLoop(const SoundAsset& sound, float gain, float pitch) {
    return Start(sound, gain, pitch, true);
}

SoundVoice AudioService::Start(const SoundAsset& sound, float gain, float pitch, bool loop) {
    Prepare(sound);
    // The map may grow later without moving this vector's data, so the pointer given to the mixer
    // stays good.
    const std::vector<float>& made = samples.at(&sound);
    gain = std::clamp(gain, 0.0f, 1.0f);
    const SoundVoice voice{nextId++};
    mixer.Play(voice.id, {made.data(), made.size()}, gain, pitch, loop);
    // Lists the clamped gain: a request of 1.5 at master 0.4 is recorded as gain 1 and volume 0.4.
    output->Played({sound.Name(), world.GetClock().realTime, gain, gain * master, pitch, loop});
    return voice;
}

void AudioService::Stop(SoundVoice& voice) {
    if (voice) mixer.Stop(voice.id);
    // Clearing the caller's handle makes a second Stop do nothing.
    voice = {};
}

void AudioService::SetGain(SoundVoice voice, float gain) {
    if (voice) mixer.SetGain(voice.id, std::clamp(gain, 0.0f, 1.0f));
}

void AudioService::SetPitch(SoundVoice voice, float pitch) {
    if (voice) mixer.SetPitch(voice.id, pitch);
}

void AudioService::SetMasterVolume(float volume) {
    master = std::clamp(volume, 0.0f, 1.0f);
    mixer.SetMasterVolume(master);
}

void AudioService::Animate(float, float real) {
    // Uses real time, so slowing the game does not slow the recording.
    output->Advance(mixer, real);
}

}  // namespace scurry
