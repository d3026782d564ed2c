// The world's sounds: plays sound records through the mixer on one output (the sound card, none,
// or a recording). Every call is the main thread's; the mixer does the rest on its own thread.
#pragma once

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/SoundAsset.h"
#include "platform/core/World.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace scurry {

/// A voice the service started; 0 is none.
struct SoundVoice {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class AudioService final : public WorldSystem {
  public:
    static constexpr FramePhase kPhase = FramePhase::Audio;
    explicit AudioService(World& world);
    ~AudioService() override;

    /// The service of the current world.
    static AudioService& Current() { return World::Current().Service<AudioService>(); }

    /// A world starts with a recording output (what tests want); the app swaps in the device.
    void SetOutput(std::unique_ptr<AudioOutput> replacement);
    AudioOutput& Output() const { return *output; }
    /// The mixer a device output plays from.
    AudioMixer& Mixer() { return mixer; }

    /// Makes the sound's samples now, at load, so that its first play costs nothing.
    void Prepare(const SoundAsset& sound);
    /// Plays the sound once at `gain` (0 to 1, before the master volume), `pitch` times its speed.
    SoundVoice Play(const SoundAsset& sound, float gain = 1, float pitch = 1);
    /// Plays the sound over and over until stopped.
    SoundVoice PlayLoop(const SoundAsset& sound, float gain = 1, float pitch = 1);
    void Stop(SoundVoice& voice);
    void SetGain(SoundVoice voice, float gain);
    void SetPitch(SoundVoice voice, float pitch);

    /// 0 silent to 1 full, for every voice, from the next sample on.
    void SetMasterVolume(float volume);
    float MasterVolume() const { return master; }

    void Animate(float scaled, float real) override;

  private:
    SoundVoice Start(const SoundAsset& sound, float gain, float pitch, bool loop);

    World& world;
    AudioMixer mixer;
    std::unordered_map<const SoundAsset*, std::vector<float>> samples;
    float master = 1;
    std::uint32_t nextId = 1;
    std::unique_ptr<AudioOutput> output;  // last: it stops the device before the mixer goes
};

}  // namespace scurry
