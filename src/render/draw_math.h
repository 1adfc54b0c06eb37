#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "common/full_turn.h"
#include "common/geometry.h"
#include "common/window_size.h"

// Small numeric helpers shared by the drawers. Everything is single precision on purpose: the
// pictures must come out the same on every machine for the same game state.

namespace tarvolin {

// Clamps to 0..1; a value that is not a number counts as 0, so a broken alpha hides a shape
// instead of handing NaN to the platform.
inline float clamp01(float v) {
    if (!(v > 0.0f)) {
        return 0.0f;
    }
    return v > 1.0f ? 1.0f : v;
}

inline float clamp_range(float v, float lo, float hi) {
    if (v < lo) {
        return lo;
    }
    return v > hi ? hi : v;
}

// Per-channel mix of two colours, opaque.
inline Colour mix_colour(Colour from, Colour to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, 1.0f};
}

inline Colour with_alpha(Colour c, float a) {
    return {c.r, c.g, c.b, a};
}

// Truncates towards zero into a signed 64-bit integer, saturating at the range; NaN gives 0.
inline std::int64_t saturating_i64(float v) {
    if (std::isnan(v)) {
        return 0;
    }
    // 2^63 is exactly representable as a float; anything at or beyond it saturates.
    constexpr float kLimit = 9223372036854775808.0f;
    if (v >= kLimit) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (v <= -kLimit) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(v);
}

inline std::int64_t saturating_floor_i64(float v) {
    return saturating_i64(std::floor(v));
}

// Slot numbers near the ends of the range wrap instead of overflowing.
inline std::int64_t wrapping_add(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}

inline std::int64_t wrapping_mul(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b));
}

}  // namespace tarvolin
