#pragma once

#include <cstdint>

#include "picture/rgba_image.h"

namespace tarvolin::testing {

// A picture with clear, solid and translucent pixels in runs of every length and every channel
// value, the same for the same seed: what scenery layers, towers and glyphs have in them.
inline RgbaImage picture_with_runs(std::uint32_t width, std::uint32_t height, std::uint32_t seed) {
    RgbaImage picture{width, height, {}};
    std::uint32_t state = seed;
    std::uint8_t alpha = 0;
    for (std::uint32_t i = 0; i < width * height; ++i) {
        state = state * 1664525u + 1013904223u;
        if ((state >> 28) < 5) {  // now and then a new run: clear, solid or translucent
            const std::uint32_t kind = (state >> 8) % 3;
            alpha = kind == 0   ? 0
                    : kind == 1 ? 255
                                : static_cast<std::uint8_t>(1 + (state >> 16) % 254);
        }
        picture.pixels.insert(picture.pixels.end(), {static_cast<std::uint8_t>(state >> 24),
                                                     static_cast<std::uint8_t>(state >> 16),
                                                     static_cast<std::uint8_t>(state >> 4), alpha});
    }
    return picture;
}

}  // namespace tarvolin::testing
