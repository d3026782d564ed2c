/*
 * Plays one synthesized sound through the audio service of a world whose output is a
 * RecordingAudio. That output lists the sounds played and collects the mixed samples, so the tests
 * can check both without a sound device. Samples grow as world frames run, which is why a test
 * plays first, then steps the world, then looks at the recording.
 */
#include "platform/audio/AudioService.h"

#include "platform/audio/SoundSynth.h"

#include "platform/core/World.h"

#include <gtest/gtest.h>

namespace scurry {
namespace {

class AudioServiceTest : public ::testing::Test {
  protected:
    AudioServiceTest() {
        chime.SetName("Chime");
        auto output = std::make_unique<RecordingAudio>(true);
        // The plain pointer is taken before the move, because the service owns the output
        // afterwards. It is valid only while the service keeps this output.
        recording = output.get();
        audio.SetOutput(std::move(output));
    }

    World world;
    // Initialized from the world, so it must stay declared after it.
    AudioService& audio = world.Service<AudioService>();
    RecordingAudio* recording = nullptr;
    SoundAsset chime;
};

TEST_F(AudioServiceTest, EachPlayIsListedWithItsTimeAndWhatIsHeard) {
    for (int i = 0; i < 30; ++i)
        world.Frame(1.0 / 60);
    audio.SetMasterVolume(0.25f);
    audio.Play(chime, 0.8f);
    ASSERT_EQ(recording->Sounds().size(), 1u);
    const PlayedSound& played = recording->Sounds()[0];
    EXPECT_EQ(played.name, "Chime");
    EXPECT_NEAR(played.time, 0.5, 1e-6);
    EXPECT_FLOAT_EQ(played.gain, 0.8f);
    // What is heard is gain times master volume, 0.8 * 0.25 = 0.2, while the gain is listed as it
    // was asked for.
    EXPECT_FLOAT_EQ(played.volume, 0.2f);
}

TEST_F(AudioServiceTest, TheRecordingRendersTheMixInRealTime) {
    audio.Play(chime);
    for (int i = 0; i < 60; ++i)
        world.Frame(1.0 / 60);
    // Sixty frames make one second, with two samples for each step of the sample rate. The
    // tolerance of 4 samples allows for rounding in the frames.
    ASSERT_NEAR(recording->Samples().size(), 2.0 * kSampleRate, 4);
    float peak = 0;
    for (float sample : recording->Samples())
        peak = std::max(peak, std::abs(sample));
    EXPECT_GT(peak, 0.2f);
}

TEST_F(AudioServiceTest, VolumeZeroPlaysNothingAudible) {
    audio.SetMasterVolume(0);
    audio.Play(chime);
    for (int i = 0; i < 30; ++i)
        world.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(recording->Sounds()[0].volume, 0.0f);
    for (float sample : recording->Samples())
        ASSERT_EQ(sample, 0.0f);
}

TEST_F(AudioServiceTest, AStoppedLoopIsSilentAndItsVoiceEmpty) {
    SoundVoice hum = audio.PlayLoop(chime, 0.5f);
    EXPECT_TRUE(hum);
    world.Frame(1.0 / 60);
    audio.Stop(hum);
    // Stop also clears the handle it is given, so a stopped voice tests as false.
    EXPECT_FALSE(hum);
    world.Frame(1.0 / 60);
    // The frame right after Stop is left unchecked, so a short fade would be accepted there. From
    // this point on each sample must be exactly zero.
    const std::size_t after = recording->Samples().size();
    world.Frame(1.0 / 60);
    for (std::size_t i = after; i < recording->Samples().size(); ++i)
        ASSERT_EQ(recording->Samples()[i], 0.0f);
}

}  // namespace
}  // namespace scurry
