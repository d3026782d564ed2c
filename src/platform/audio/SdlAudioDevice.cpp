// The one file of the audio library that sees SDL.
#include "platform/audio/AudioOutput.h"
#include "platform/audio/SoundSynth.h"

#include <SDL.h>

#include <span>

namespace scurry {

namespace {

// Owns the open device and one start of SDL's audio subsystem. Advance stays the empty base
// version, because SDL's thread pulls the mix through MixInto.
class SdlAudioDevice final : public AudioOutput {
  public:
    explicit SdlAudioDevice(SDL_AudioDeviceID opened) : device(opened) {}
    ~SdlAudioDevice() override {
        // Closing waits for a running callback to end, so the mixer may be destroyed afterwards.
        SDL_CloseAudioDevice(device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

  private:
    SDL_AudioDeviceID device;
};

void MixInto(void* mixer, Uint8* stream, int bytes) {
    auto* samples = reinterpret_cast<float*>(stream);
    // SDL counts bytes, the mixer floats: 512 stereo frames are 4096 bytes, or 1024 floats.
    static_cast<AudioMixer*>(mixer)->Mix(
        std::span<float>(samples, static_cast<std::size_t>(bytes) / sizeof(float)));
}

}  // namespace

std::unique_ptr<AudioOutput> OpenAudioDevice(AudioMixer& mixer, std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 512;  // about 11 ms: short enough that a hit sounds with its picture
    wanted.callback = MixInto;
    wanted.userdata = &mixer;
    // The last 0 allows no changes to the format, so SDL converts for the hardware and MixInto can
    // rely on stereo floats.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) {
        why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // A device opens paused; the callback starts running only from here.
    SDL_PauseAudioDevice(device, 0);
    return std::make_unique<SdlAudioDevice>(device);
}

}  // namespace scurry
