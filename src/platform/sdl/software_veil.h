#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/rgba_image.h"

namespace tarvolin {

// Blends a translucent colour over a rectangle of a 32-bit XRGB or ARGB surface, giving exactly
// the bytes SDL's software renderer gives for a blended filled rectangle, at a fraction of its
// cost: SDL's division by 255 is done by shifts, on several channels at once. A full-window veil
// (the crash flash, the city haze, the screens' dimming) is the largest blend a frame has.
void blend_veil(SDL_Surface* surface, SDL_Rect rect, SDL_Color colour);

// A picture whose every pixel is solid, kept as the 32-bit ARGB values a window's surface holds,
// so blending it needs no reordering of channels.
struct SolidPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;  // rows from the top
};

// The RGBA picture's pixels as ARGB values; its alpha is taken as solid.
SolidPicture solid_picture(const RgbaImage& image);

// Copies part of a solid picture onto the surface with its top-left corner at `at`: exactly the
// bytes SDL's software renderer gives for an unblended copy.
void copy_solid_picture(SDL_Surface* surface, SDL_Point at, const SolidPicture& picture,
                        SDL_Rect source);

// Blends part of a solid picture, tinted white at a uniform alpha, onto the surface with its
// top-left corner at `at`: exactly the bytes SDL's software renderer gives for that tinted copy.
// The southern sky fading in over the northern one is such a copy, over the whole window.
void blend_solid_picture(SDL_Surface* surface, SDL_Point at, const SolidPicture& picture,
                         SDL_Rect source, Uint8 alpha);

// Whether blend_veil can paint on the surface: 32-bit XRGB or ARGB that needs no locking.
bool can_blend_veil(const SDL_Surface* surface);

}  // namespace tarvolin
