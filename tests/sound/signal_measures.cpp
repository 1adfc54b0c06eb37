#include "signal_measures.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace tarvolin::testing {

namespace {
float to_dbfs(double level) {
    return level > 0 ? static_cast<float>(20 * std::log10(level)) : -200.0f;
}
}  // namespace

float peak_dbfs(std::span<const float> samples) {
    float peak = 0;
    for (const float s : samples) {
        peak = std::max(peak, std::abs(s));
    }
    return to_dbfs(peak);
}

float rms_dbfs(std::span<const float> samples) {
    double sum = 0;
    for (const float s : samples) {
        sum += static_cast<double>(s) * s;
    }
    return samples.empty() ? -200.0f
                           : to_dbfs(std::sqrt(sum / static_cast<double>(samples.size())));
}

float largest_step(std::span<const float> samples) {
    float largest = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
    }
    return largest;
}

float strongest_frequency(std::span<const float> samples, int sample_rate, float low_hz,
                          float high_hz, float step_hz) {
    const std::size_t n = samples.size();
    std::vector<double> windowed(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) /
                                                 static_cast<double>(n));
        windowed[i] = hann * samples[i];
    }
    float best_hz = low_hz;
    double best_power = -1;
    for (float hz = low_hz; hz <= high_hz; hz += step_hz) {
        const double turn = 2 * std::numbers::pi * hz / sample_rate;
        // Goertzel's recurrence: one frequency's power without sines per sample.
        const double coefficient = 2 * std::cos(turn);
        double s1 = 0, s2 = 0;
        for (const double x : windowed) {
            const double s0 = x + coefficient * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
        if (power > best_power) {
            best_power = power;
            best_hz = hz;
        }
    }
    return best_hz;
}

}  // namespace tarvolin::testing
