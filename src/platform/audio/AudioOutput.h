// Where the mix goes: the sound card, nowhere, or a recording for tests and tools.
#pragma once

#include "platform/audio/AudioMixer.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace scurry {

/// One sound the game asked for, as a recording lists it.
struct PlayedSound {
    std::string name;  ///< the sound record's name
    double time = 0;   ///< seconds of real time since the world began
    float gain = 0;    ///< the voice's own gain
    float volume = 0;  ///< what is heard: gain × the master volume
    float pitch = 1;
    bool loop = false;
};

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    /// Main thread, once a frame: an output without a device of its own mixes here.
    virtual void Advance(AudioMixer& /*mixer*/, double /*realSeconds*/) {}
    /// Main thread: the game started a voice.
    virtual void Played(const PlayedSound& /*sound*/) {}
};

/// No device: the mix is taken and dropped, so the voices still come and go.
class SilentAudio final : public AudioOutput {
  public:
    void Advance(AudioMixer& mixer, double realSeconds) override;
};

/// Lists every sound played, and with `render` set also mixes the session into samples, as the
/// device would have played them, for a WAV file.
class RecordingAudio final : public AudioOutput {
  public:
    explicit RecordingAudio(bool renderMix = false) : render(renderMix) {}

    void Advance(AudioMixer& mixer, double realSeconds) override;
    void Played(const PlayedSound& sound) override { played.push_back(sound); }

    const std::vector<PlayedSound>& Sounds() const { return played; }
    /// Interleaved stereo at kSampleRate; empty unless rendering.
    const std::vector<float>& Samples() const { return samples; }
    /// Writes the rendered samples as a 16-bit stereo WAV. Throws std::runtime_error naming
    /// the file and the reason when it cannot.
    void WriteWav(const std::filesystem::path& file) const;

  private:
    bool render;
    double pending = 0;  // seconds owed to the mix, below one sample
    std::vector<PlayedSound> played;
    std::vector<float> samples;
};

/// The sound card through SDL; the device's thread calls the mixer. Null, with `why` set, when
/// no device can be opened.
std::unique_ptr<AudioOutput> OpenAudioDevice(AudioMixer& mixer, std::string& why);

}  // namespace scurry
