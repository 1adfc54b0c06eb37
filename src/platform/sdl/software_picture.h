#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "picture/rgba_image.h"

namespace tarvolin {

// A picture kept as the 32-bit ARGB values a window's surface holds, so the game can copy and blend
// it onto SDL's software surface itself, with no reordering of channels.
struct ArgbPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;  // rows from the top
};

// The RGBA picture's pixels as ARGB values.
ArgbPicture argb_picture(const RgbaImage& image);

// Copies part of a picture onto the surface with its top-left corner at `at`: exactly the bytes
// SDL's software renderer gives for an unblended copy.
void copy_picture(SDL_Surface* surface, SDL_Point at, const ArgbPicture& picture, SDL_Rect source);

// The pixels of one row of a picture that are not clear, side by side and all solid or all
// translucent.
struct PixelRun {
    int x = 0;
    int length = 0;
    bool solid = false;
};

// A picture's runs, row by row: the runs of row y are runs[row_start[y]] to runs[row_start[y + 1]].
struct PictureRuns {
    std::vector<PixelRun> runs;
    std::vector<std::size_t> row_start;
};

PictureRuns picture_runs(const ArgbPicture& picture);

// Blends part of a picture by its own alpha onto the surface with its top-left corner at `at`:
// exactly the bytes SDL's software renderer gives for that blended copy of the picture as the
// canvas makes its textures. Clear pixels are skipped and solid runs copied outright, so a layer
// of scenery, mostly clear sky above and solid ground below its ridge, costs little more than
// its solid part.
void blend_picture(SDL_Surface* surface, SDL_Point at, const ArgbPicture& picture,
                   const PictureRuns& runs, SDL_Rect source);

// Blends part of a solid picture (every pixel's alpha 255), tinted white at a uniform alpha, onto
// the surface with its top-left corner at `at`: exactly the bytes SDL's software renderer gives for
// that tinted copy. The southern sky fading in over the northern one is such a copy, over the whole
// window.
void blend_solid_picture(SDL_Surface* surface, SDL_Point at, const ArgbPicture& picture,
                         SDL_Rect source, Uint8 alpha);

// Blends part of a picture by its own alpha, tinted by `tint` (colour and alpha multiplied in),
// onto the surface with its top-left corner at `at`: exactly the bytes SDL's software renderer
// gives for that tinted, blended copy of the picture as the canvas makes its textures. SDL works
// such a copy out pixel by pixel with divisions by 255; so does this, without SDL's set-up for
// every copy, which is most of the cost of a copy as small as a glyph.
void blend_tinted_picture(SDL_Surface* surface, SDL_Point at, const ArgbPicture& picture,
                          SDL_Rect source, SDL_Color tint);

}  // namespace tarvolin
