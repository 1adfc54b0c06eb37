#pragma once

#include <SDL.h>

#include "platform/rgba_image.h"

namespace tarvolin {

// Blends a translucent colour over a rectangle of a 32-bit XRGB or ARGB surface, giving exactly
// the bytes SDL's software renderer gives for a blended filled rectangle, at a fraction of its
// cost: the blend of every possible channel value is worked out once per call into small tables,
// so each pixel costs four look-ups instead of four divisions. A full-window veil (the crash
// flash, the city haze, the screens' dimming) is the largest blend a frame has.
void blend_veil(SDL_Surface* surface, SDL_Rect rect, SDL_Color colour);

// Blends part of a picture whose every pixel is solid (RGBA bytes, rows from the top), tinted white
// at a uniform alpha, onto the surface with its top-left corner at `at`: exactly the bytes SDL's
// software renderer gives for that tinted copy, with the products looked up instead of divided.
// The southern sky fading in over the northern one is such a copy, over the whole window.
void blend_solid_picture(SDL_Surface* surface, SDL_Point at, const RgbaImage& picture,
                         SDL_Rect source, Uint8 alpha);

// Whether blend_veil can paint on the surface: 32-bit XRGB or ARGB that needs no locking.
bool can_blend_veil(const SDL_Surface* surface);

}  // namespace tarvolin
