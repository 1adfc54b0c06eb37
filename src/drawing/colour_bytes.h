#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/geometry.h"

namespace tarvolin {

// A colour as the eight-bit channels every canvas paints with, not premultiplied.
struct ColourBytes {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
    bool operator==(const ColourBytes&) const = default;
};

// 0..1 to 0..255, rounded; out-of-range values are clamped and NaN counts as 0.
inline std::uint8_t channel_byte(float v) {
    if (!(v > 0)) {
        return 0;
    }
    return static_cast<std::uint8_t>(std::lround(std::min(v, 1.0f) * 255.0f));
}

inline ColourBytes colour_bytes(Colour c) {
    return {channel_byte(c.r), channel_byte(c.g), channel_byte(c.b), channel_byte(c.a)};
}

}  // namespace tarvolin
