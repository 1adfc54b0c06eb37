#pragma once

#include <SDL.h>

namespace tarvolin {

// Blends a translucent colour over a rectangle of a 32-bit XRGB or ARGB surface, giving exactly
// the bytes SDL's software renderer gives for a blended filled rectangle, at a fraction of its
// cost: SDL's division by 255 is done by shifts, on several channels at once. A full-window veil
// (the crash flash, the city haze, the screens' dimming) is the largest blend a frame has.
void blend_veil(SDL_Surface* surface, SDL_Rect rect, SDL_Color colour);

// Whether blend_veil can paint on the surface: 32-bit XRGB or ARGB that needs no locking.
bool can_blend_veil(const SDL_Surface* surface);

}  // namespace tarvolin
