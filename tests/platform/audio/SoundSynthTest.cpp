/*
 * Turns SoundAsset records into samples and measures the result, instead of comparing it with
 * stored audio. Peak reads the loudness within a window and RisingCrossings counts periods, which
 * gives the pitch. MakeTone supplies a common starting record that the tests then change, so the
 * window limits and expected lengths below follow from its times.
 */
#include "platform/audio/SoundSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace scurry {
namespace {

// The window runs from `from` up to but not including `to`, and is cut at the end of the samples.
float Peak(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    float peak = 0;
    for (std::size_t i = from; i < to && i < samples.size(); ++i)
        peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

// A wave rises through zero once per period, so the count divided by the window's length is the
// frequency. Unlike Peak, this does not cut the window, so `to` must not exceed the number of
// samples.
int RisingCrossings(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    int count = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        count += samples[i - 1] < 0 && samples[i] >= 0;
    return count;
}

// The release comes on top of the duration: 0.2 s and 0.1 s give 0.3 s of sound. Attack and decay
// are over at 0.06 s, and the level then holds at 0.8 * 0.5 = 0.4 until 0.2 s.
void MakeTone(SoundAsset& sound) {
    sound.frequency = 440;
    sound.duration = 0.2f;
    sound.attack = 0.01f;
    sound.decay = 0.05f;
    sound.sustain = 0.5f;
    sound.release = 0.1f;
    sound.volume = 0.8f;
}

TEST(SoundSynthTest, ATonePeaksAtItsVolumeHoldsItsSustainAndFadesToSilence) {
    SoundAsset tone;
    MakeTone(tone);
    const std::vector<float> samples = Synthesize(tone);
    ASSERT_EQ(samples.size(), static_cast<std::size_t>(0.3 * kSampleRate) + 1);
    // The window covers the first 0.02 s, which includes the top of the attack at 0.01 s. The next
    // one, 0.1 s to 0.2 s, lies wholly in the sustain.
    EXPECT_NEAR(Peak(samples, 0, kSampleRate / 50), 0.8f, 0.02f) << "the attack's top";
    EXPECT_NEAR(Peak(samples, kSampleRate / 10, kSampleRate / 5), 0.4f, 0.02f) << "sustain";
    EXPECT_LT(Peak(samples, samples.size() - 100, samples.size()), 0.01f) << "released";
    EXPECT_EQ(Synthesize(tone), samples) << "the same record makes the same samples";
}

TEST(SoundSynthTest, ARisingSweepEndsHigherThanItStarts) {
    SoundAsset sound;
    MakeTone(sound);
    sound.frequency = 200;
    sound.frequencyEnd = 800;
    const std::vector<float> samples = Synthesize(sound);
    // The window is 0.05 s long. A steady 200 Hz has 10 periods in it, and the tolerance of 2
    // leaves room for the rise that has already begun.
    const std::size_t tenth = kSampleRate / 20;
    EXPECT_NEAR(RisingCrossings(samples, 0, tenth), 200 / 20, 2);
    // The sweep is measured up to the end of the duration, leaving out the release after it.
    const std::size_t end = static_cast<std::size_t>(0.2 * kSampleRate);
    // An even sweep to the ear doubles the pitch in equal times: 566 Hz to 800 Hz over the
    // last twentieth of a second, about 34 periods.
    EXPECT_NEAR(RisingCrossings(samples, end - tenth, end), 34, 2);
}

TEST(SoundSynthTest, ARunOfNotesPlaysEachAfterTheLast) {
    SoundAsset sound;
    MakeTone(sound);
    sound.notes = {0, 4, 7, 12};
    sound.noteSpacing = 0.1f;
    const std::vector<float> samples = Synthesize(sound);
    // The fourth note starts after three spacings of 0.1 s and then lasts its own 0.3 s, 0.6 s in
    // total.
    EXPECT_EQ(samples.size(), static_cast<std::size_t>((0.3 + 0.3) * kSampleRate) + 1);
    const std::size_t last = static_cast<std::size_t>(0.3 * kSampleRate);
    EXPECT_GT(Peak(samples, last, last + kSampleRate / 20), 0.3f) << "the fourth note sounds";
}

TEST(SoundSynthTest, EveryWaveformStaysWithinFullScale) {
    for (Waveform waveform :
         {Waveform::Sine, Waveform::Square, Waveform::Saw, Waveform::Triangle, Waveform::Noise}) {
        SoundAsset sound;
        MakeTone(sound);
        sound.waveform = waveform;
        // Full volume leaves no headroom, so any overshoot with the filter and the vibrato
        // switched on would break the limit. The lower bound below catches a waveform that comes
        // out silent, and the number printed tells which one.
        sound.volume = 1;
        sound.lowPass = 2000;
        sound.vibratoRate = 6;
        sound.vibratoDepth = 1;
        const std::vector<float> samples = Synthesize(sound);
        EXPECT_LE(Peak(samples, 0, samples.size()), 1.0f);
        EXPECT_GT(Peak(samples, 0, samples.size()), 0.1f) << static_cast<int>(waveform);
    }
}

}  // namespace
}  // namespace scurry
