// One second of sound mixed from 32 voices at once, every one of them playing at its own pitch:
// more than the game ever sounds together. The device asks for it in blocks of 512 frames.
#include "platform/audio/AudioMixer.h"
#include "platform/audio/SoundSynth.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace scurry {
namespace {

void BM_MixOneSecondOf32Voices(benchmark::State& state) {
    SoundAsset hum;
    hum.waveform = Waveform::Saw;
    hum.duration = 2;
    const std::vector<float> samples = Synthesize(hum);
    std::vector<float> block(512 * 2);
    for (auto _ : state) {
        AudioMixer mixer;
        for (std::uint32_t id = 1; id <= AudioMixer::kVoices; ++id)
            mixer.Play(id, {samples.data(), samples.size()}, 0.5f, 0.5f + 0.03f * id, true);
        for (int frames = 0; frames < kSampleRate; frames += 512)
            mixer.Mix(block);
        benchmark::DoNotOptimize(block.data());
    }
    state.SetLabel("ms per second of sound");
}
BENCHMARK(BM_MixOneSecondOf32Voices)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace scurry
