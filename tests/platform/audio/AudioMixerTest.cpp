/*
 * Mixes short hand-made sounds and checks the samples and the number of active voices. The tests
 * call Play with a voice id, a span of samples, a gain, a pitch and a loop flag, then pull output
 * through Mixed. Time passes only as frames are mixed, so the frame counts decide which voices
 * have ended. The sample vectors are declared before the mixers and outlive them.
 */
#include "platform/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace scurry {
namespace {

// A square wave at full scale: the loudest a sound can be.
std::vector<float> LoudSamples(std::size_t count) {
    std::vector<float> samples(count);
    // The sign flips every 50 samples: 0 to 49 are 1, 50 to 99 are -1, and so on.
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = (i / 50) % 2 == 0 ? 1.0f : -1.0f;
    return samples;
}

std::vector<float> Mixed(AudioMixer& mixer, std::size_t frames) {
    // The output holds two samples per frame, so index 500 of a result lies in frame 250.
    std::vector<float> out(frames * 2);
    mixer.Mix(out);
    return out;
}

float Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (float sample : samples)
        peak = std::max(peak, std::abs(sample));
    return peak;
}

TEST(AudioMixerTest, TwentyLoudVoicesNeverGoBeyondFullScale) {
    const std::vector<float> loud = LoudSamples(48000);
    AudioMixer mixer;
    // The pitches run from 1.01 to 1.20. Even the fastest voice uses only about 28,800 of its
    // 48,000 samples in 24,000 frames, so all twenty are still active at the end.
    for (std::uint32_t id = 1; id <= 20; ++id)
        mixer.Play(id, {loud.data(), loud.size()}, 1.0f, 1.0f + 0.01f * id, false);
    const std::vector<float> out = Mixed(mixer, 24000);
    EXPECT_EQ(mixer.ActiveVoices(), 20);
    EXPECT_LE(Peak(out), 1.0f);
    EXPECT_GT(Peak(out), 0.5f) << "still loud, only held in";
}

TEST(AudioMixerTest, TheMasterVolumeScalesEveryVoice) {
    const std::vector<float> quiet(4800, 0.2f);
    AudioMixer full, quarter;
    quarter.SetMasterVolume(0.25f);
    for (AudioMixer* mixer : {&full, &quarter}) {
        mixer->Play(1, {quiet.data(), quiet.size()}, 1.0f, 1.0f, false);
        mixer->Play(2, {quiet.data(), quiet.size()}, 0.5f, 1.0f, false);
    }
    const std::vector<float> loud = Mixed(full, 1000), soft = Mixed(quarter, 1000);
    // The two voices add up to 0.2 * 1.0 + 0.2 * 0.5 = 0.3, low enough to come through unchanged.
    // A quarter of the master volume makes that 0.075.
    EXPECT_NEAR(loud[500], 0.3f, 1e-5f);
    EXPECT_NEAR(soft[500], 0.3f * 0.25f, 1e-5f);

    AudioMixer silent;
    silent.SetMasterVolume(0);
    silent.Play(1, {quiet.data(), quiet.size()}, 1.0f, 1.0f, false);
    EXPECT_EQ(Peak(Mixed(silent, 1000)), 0.0f);
}

TEST(AudioMixerTest, AVoiceEndsWithItsSoundALoopUntilStopped) {
    const std::vector<float> sound(1000, 0.1f);
    AudioMixer mixer;
    mixer.Play(1, {sound.data(), sound.size()}, 1, 1, false);
    mixer.Play(2, {sound.data(), sound.size()}, 1, 1, true);
    mixer.Play(3, {sound.data(), sound.size()}, 1, 2, false);
    // At pitch 2, voice 3 needs only 500 frames for its 1000 samples and is over. Voice 1 ends in
    // the next call, when 1200 frames have been mixed.
    Mixed(mixer, 600);
    EXPECT_EQ(mixer.ActiveVoices(), 2) << "twice the pitch, half the length";
    Mixed(mixer, 600);
    EXPECT_EQ(mixer.ActiveVoices(), 1) << "the loop goes on";
    mixer.Stop(2);
    Mixed(mixer, 1);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST(AudioMixerTest, WhenEveryVoiceIsBusyTheQuietestGivesWay) {
    const std::vector<float> sound(48000, 0.001f);
    AudioMixer mixer;
    for (std::uint32_t id = 1; id <= AudioMixer::kVoices; ++id)
        mixer.Play(id, {sound.data(), sound.size()}, id == 7 ? 0.01f : 0.5f, 1, false);
    mixer.Play(100, {sound.data(), sound.size()}, 0.9f, 1, false);
    mixer.SetGain(7, 0.2f);  // no longer playing: changes nothing
    mixer.SetGain(100, 0.0f);
    const std::vector<float> out = Mixed(mixer, 10);
    EXPECT_EQ(mixer.ActiveVoices(), AudioMixer::kVoices);
    // Voice 7 was the quietest and gave way to voice 100, which is then silenced, leaving kVoices
    // - 1 voices at gain 0.5. Had another voice given way, or had the late SetGain reached a
    // voice, the sum would be off by far more than the tolerance.
    EXPECT_NEAR(out[0], 0.001f * 0.5f * (AudioMixer::kVoices - 1), 1e-6f);
}

}  // namespace
}  // namespace scurry
