// Mixes the playing voices into the device's buffer. The main thread only sends commands (play,
// stop, gain, master volume) through a lock-free queue; Mix, on the audio thread, takes them and
// allocates nothing. Samples played must outlive every voice that plays them.
#pragma once

#include "platform/audio/CommandQueue.h"

#include <cstdint>
#include <span>

namespace scurry {

/// Samples of one sound at the mixer's rate; the mixer reads them, never frees them.
struct SoundSamples {
    const float* data = nullptr;
    std::size_t count = 0;
};

class AudioMixer {
  public:
    static constexpr int kVoices = 32;

    /// Starts `sound` as voice `id` (an id the caller picked and has not used before) at
    /// `gain` × the master volume, `pitch` times its speed; looping voices play until stopped.
    /// When every voice is busy the quietest one gives way.
    void Play(std::uint32_t id, SoundSamples sound, float gain, float pitch, bool loop);
    void Stop(std::uint32_t id);
    void SetGain(std::uint32_t id, float gain);
    void SetPitch(std::uint32_t id, float pitch);
    /// 0 is silent, 1 full; applied from the next mixed sample on.
    void SetMasterVolume(float volume);

    /// Audio thread: fills `out` (interleaved stereo, frames × 2 floats) with the mix, never
    /// beyond full scale: a limiter turns loud moments down smoothly, and a last clamp holds
    /// what the limiter has not caught yet.
    void Mix(std::span<float> out);

    /// Voices sounding after the last Mix; for tests and meters.
    int ActiveVoices() const { return active.load(std::memory_order_relaxed); }

  private:
    enum class Kind : std::uint8_t { Play, Stop, Gain, Pitch, Master };
    struct Command {
        Kind kind = Kind::Play;
        bool loop = false;
        std::uint32_t id = 0;
        SoundSamples sound;
        float value = 0;  // gain, or master volume
        float pitch = 1;
    };
    struct Voice {
        std::uint32_t id = 0;
        SoundSamples sound;
        double position = 0;  // in samples of the sound
        float gain = 0;
        float pitch = 1;
        bool loop = false;
        bool playing = false;
    };

    void Send(const Command& command);
    void Apply(const Command& command);
    Voice* Find(std::uint32_t id);
    static void AddVoice(Voice& voice, float* block, std::size_t count);

    CommandQueue<Command, 1024> commands;
    Voice voices[kVoices];
    float master = 1;
    float limiterGain = 1;
    std::atomic<int> active{0};
};

}  // namespace scurry
