#pragma once

#include <span>

namespace tarvolin::testing {

// Measurements taken from samples alone, so the tests judge the sound, not the recipe.
float peak_dbfs(std::span<const float> samples);
float rms_dbfs(std::span<const float> samples);
float largest_step(std::span<const float> samples);
// The frequency with the most energy between `low_hz` and `high_hz`, found by scanning a
// windowed discrete Fourier transform in steps of `step_hz`.
float strongest_frequency(std::span<const float> samples, int sample_rate, float low_hz,
                          float high_hz, float step_hz = 1);

}  // namespace tarvolin::testing
