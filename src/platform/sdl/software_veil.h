#pragma once

#include <SDL.h>

namespace tarvolin {

// Blends a translucent colour over a rectangle of a 32-bit XRGB or ARGB surface, giving exactly
// the bytes SDL's software renderer gives for a blended filled rectangle, at a fraction of its
// cost: SDL's division by 255 is done by shifts, on several channels at once. A full-window veil
// (the crash flash, the city haze, the screens' dimming) is the largest blend a frame has.
// Like SDL, a rectangle is at least one pixel wide and high.
void blend_veil(SDL_Surface* surface, SDL_Rect rect, SDL_Color colour);

// Fills a rectangle of a 32-bit XRGB or ARGB surface with an opaque colour: exactly the bytes of
// SDL's unblended filled rectangle. SDL streams its fills past the cache, so the blends that
// follow over the same pixels, and the copy to the screen, would read them back from memory;
// ordinary stores leave them in the cache.
void fill_box(SDL_Surface* surface, SDL_Rect rect, SDL_Color colour);

// Whether blend_veil and fill_box can paint on the surface: 32-bit XRGB or ARGB that needs no
// locking.
bool can_blend_veil(const SDL_Surface* surface);

}  // namespace tarvolin
