/*
 * Repacks the channels that colour_bytes computes into SDL_Color's field order, alpha last.
 */
#pragma once

#include <SDL.h>

#include "platform/drawing/colour_bytes.h"

namespace tarvolin {

inline SDL_Color sdl_colour(Colour c) {
    const ColourBytes b = colour_bytes(c);
    return {b.r, b.g, b.b, b.a};
}

}  // namespace tarvolin
