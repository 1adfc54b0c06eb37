#pragma once

#include <cmath>

namespace tarvolin {

// Loudness up to the knee passes untouched; above it the curve bends smoothly towards the
// ceiling, which it never reaches, so a pile-up of effects is squeezed instead of clipped.
inline constexpr float kLimiterKnee = 0.6f;
inline constexpr float kLimiterCeiling = 0.97f;

inline float soft_limit(float sample) {
    const float size = std::abs(sample);
    if (size <= kLimiterKnee) {
        return sample;
    }
    const float room = kLimiterCeiling - kLimiterKnee;
    const float bent = kLimiterKnee + room * std::tanh((size - kLimiterKnee) / room);
    return std::copysign(std::min(bent, kLimiterCeiling), sample);
}

}  // namespace tarvolin
