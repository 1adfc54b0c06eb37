#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "common/geometry.h"

namespace tarvolin {

// 0..1 to 0..255, rounded; out-of-range values are clamped and NaN counts as 0.
inline Uint8 channel_byte(float v) {
    if (!(v > 0)) {
        return 0;
    }
    return static_cast<Uint8>(std::lround(std::min(v, 1.0f) * 255.0f));
}

inline SDL_Color colour_bytes(Colour c) {
    return {channel_byte(c.r), channel_byte(c.g), channel_byte(c.b), channel_byte(c.a)};
}

}  // namespace tarvolin
