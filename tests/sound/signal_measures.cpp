/*
 * Measures level, smoothness, pitch and audible length of a clip, so that sound tests can assert
 * on numbers. The functions keep no state and only read the samples they are given. Peak and RMS
 * levels share one decibel scale whose floor, -200, stands for silence and can be compared
 * exactly. The note list is built from the others: level picks the windows worth hearing, then
 * each one's strongest frequency is turned into a note name.
 */
#include "signal_measures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace tarvolin::testing {

namespace {
float to_dbfs(double level) {
    // Full scale 1.0 is 0 dB and 0.5 is about -6. Zero has no finite logarithm, hence the floor.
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

// Tries each frequency from low_hz upwards in steps of step_hz, which must be positive for the
// loop to end. The answer is one of those candidates, so it is no finer than the step.
float strongest_frequency(std::span<const float> samples, int sample_rate, float low_hz,
                          float high_hz, float step_hz) {
    const std::size_t n = samples.size();
    std::vector<double> windowed(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Fading both ends of the window keeps its cut edges from smearing power over other
        // frequencies.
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
        // Ties keep the lower frequency, so pure silence yields low_hz; check the level first
        // where that matters.
        if (power > best_power) {
            best_power = power;
            best_hz = hz;
        }
    }
    return best_hz;
}

std::string nearest_note(float hz) {
    static constexpr std::array<const char*, 12> kNames{"C",  "C#", "D",  "D#", "E",  "F",
                                                        "F#", "G",  "G#", "A",  "A#", "B"};
    // This also keeps the index below from going negative: 20 Hz gives -54 + 57 = 3.
    if (hz < 20) {
        return "";
    }
    // Semitones above C0, the bottom of octave 0 (A4 is 57 semitones above it).
    const int semitones = static_cast<int>(std::lround(12 * std::log2(hz / 440.0f))) + 57;
    // For 1174.7 Hz the count is 17 + 57 = 74: remainder 2 is D, quotient 6 the octave, so "D6".
    return std::string(kNames[static_cast<std::size_t>(semitones % 12)]) +
           std::to_string(semitones / 12);
}

// Lists each note once, in the order first heard; a tune that returns to a note does not list it
// again.
std::vector<std::string> notes_heard(std::span<const float> samples, int sample_rate, float low_hz,
                                     float high_hz) {
    // Windows of 40 ms starting every 10 ms, so neighbours overlap.
    const auto window_length = static_cast<std::size_t>(sample_rate / 25);
    const auto hop = static_cast<std::size_t>(sample_rate / 100);
    constexpr int kHeldWindows = 3;
    float loudest = -200;
    for (std::size_t at = 0; at + window_length <= samples.size(); at += hop) {
        loudest = std::max(loudest, rms_dbfs(samples.subspan(at, window_length)));
    }
    std::vector<std::string> heard;
    std::string current;
    int held = 0;
    for (std::size_t at = 0; at + window_length <= samples.size(); at += hop) {
        const auto window = samples.subspan(at, window_length);
        const std::string note =
            rms_dbfs(window) > loudest - 30
                ? nearest_note(strongest_frequency(window, sample_rate, low_hz, high_hz, 4))
                : "";
        // A quiet window has an empty name and so breaks the run. A new note starts at 1 because
        // its first window counts.
        held = note == current ? held + 1 : 1;
        current = note;
        if (held == kHeldWindows && !note.empty() &&
            std::find(heard.begin(), heard.end(), note) == heard.end()) {
            heard.push_back(note);
        }
    }
    return heard;
}

std::size_t audible_length(std::span<const float> samples, float below_peak_db) {
    float peak = 0;
    for (const float s : samples) {
        peak = std::max(peak, std::abs(s));
    }
    // 20 dB below the peak, for example, is a tenth of it.
    const float threshold = peak * std::pow(10.0f, -below_peak_db / 20);
    std::size_t first = samples.size();
    std::size_t last = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // In silence the threshold is 0 and every sample would reach it, hence the check on peak.
        if (peak > 0 && std::abs(samples[i]) >= threshold) {
            first = std::min(first, i);
            last = i;
        }
    }
    // Both ends count, and so do quiet gaps between them. If nothing was found, first still equals
    // the size.
    return first < samples.size() ? last - first + 1 : 0;
}

}  // namespace tarvolin::testing
