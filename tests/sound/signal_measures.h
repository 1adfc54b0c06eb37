#pragma once

#include <span>
#include <string>
#include <vector>

namespace tarvolin::testing {

// Measurements taken from samples alone, so the tests judge the sound, not the recipe.
float peak_dbfs(std::span<const float> samples);
float rms_dbfs(std::span<const float> samples);
float largest_step(std::span<const float> samples);
// The frequency with the most energy between `low_hz` and `high_hz`, found by scanning a
// windowed discrete Fourier transform in steps of `step_hz`.
float strongest_frequency(std::span<const float> samples, int sample_rate, float low_hz,
                          float high_hz, float step_hz = 1);
// The name of the equal-tempered note nearest to `hz` ("A4" is 440 Hz), or "" below 20 Hz.
std::string nearest_note(float hz);
// The notes of a sound in the order they are first heard. Every 10 ms the strongest frequency
// between `low_hz` and `high_hz` of the next 40 ms, while the sound is within 30 dB of its
// loudest; a note counts once it has been the strongest for 30 ms in a row, so the blur where
// one note gives way to the next is no note.
std::vector<std::string> notes_heard(std::span<const float> samples, int sample_rate, float low_hz,
                                     float high_hz);
// The time from the first to the last sample within `below_peak_db` of the loudest, in samples.
std::size_t audible_length(std::span<const float> samples, float below_peak_db);

}  // namespace tarvolin::testing
