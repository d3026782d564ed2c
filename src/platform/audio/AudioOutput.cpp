/*
 * Implements the two outputs that have no device: one mixes and drops the result, the other can
 * keep it and write it as a WAV file. Both call the mixer from Advance on the game's thread, which
 * also makes the mixer take its waiting commands.
 */
#include "platform/audio/AudioOutput.h"

#include "platform/audio/SoundSynth.h"
#include "platform/core/WholeFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <stdexcept>

namespace scurry {

void SilentAudio::Advance(AudioMixer& mixer, double) {
    float frame[2];
    // One stereo frame is mixed per call, whatever time has passed, so voices move on far slower
    // than in real time.
    mixer.Mix(frame);
}

void RecordingAudio::Advance(AudioMixer& mixer, double realSeconds) {
    if (!render) {
        float frame[2];
        mixer.Mix(frame);
        return;
    }
    // Counts the frames owed. If this comes to 800.4, 800 are mixed now and 0.4 waits for the next
    // call, so rounding does not build up as drift.
    pending += realSeconds * kSampleRate;
    const auto frames = static_cast<std::size_t>(pending);
    pending -= static_cast<double>(frames);
    const std::size_t start = samples.size();
    samples.resize(start + frames * 2);
    mixer.Mix(std::span<float>(samples).subspan(start));
}

namespace {

// Appends the lowest `size` bytes, lowest first, as WAV requires: 36 in four bytes becomes 36, 0,
// 0, 0.
void Put(std::vector<unsigned char>& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

}  // namespace

void RecordingAudio::WriteWav(const std::filesystem::path& file) const {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<unsigned char> bytes;
    bytes.reserve(44 + dataBytes);
    for (char c : std::string_view("RIFF"))
        bytes.push_back(static_cast<unsigned char>(c));
    // The size stored here leaves out the first 8 bytes of the file. Two stereo frames make 8 data
    // bytes, so 44 is stored and the file has 52.
    Put(bytes, 36 + dataBytes, 4);
    for (char c : std::string_view("WAVEfmt "))
        bytes.push_back(static_cast<unsigned char>(c));
    Put(bytes, 16, 4);  // format chunk size
    Put(bytes, 1, 2);   // PCM
    Put(bytes, 2, 2);   // stereo
    Put(bytes, kSampleRate, 4);
    Put(bytes, kSampleRate * 4, 4);  // bytes per second
    Put(bytes, 4, 2);                // bytes per frame
    Put(bytes, 16, 2);               // bits per sample
    for (char c : std::string_view("data"))
        bytes.push_back(static_cast<unsigned char>(c));
    Put(bytes, dataBytes, 4);
    for (float sample : samples) {
        const auto value =
            static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767));
        Put(bytes, static_cast<std::uint16_t>(value), 2);
    }
    if (const std::string reason = WriteWholeFile(file, std::as_bytes(std::span(bytes)));
        !reason.empty()) {
        throw std::runtime_error("cannot write " + file.string() + ": " + reason);
    }
}

}  // namespace scurry
