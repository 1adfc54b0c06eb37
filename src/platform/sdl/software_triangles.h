#pragma once

#include <SDL.h>

namespace tarvolin {

// Paints a triangle list in one colour on SDL's software renderer, giving exactly the bytes
// SDL_RenderGeometry gives there, at a fraction of its cost: SDL blends each translucent triangle
// through a scratch surface of its bounding box (an allocation, a clear and a blit for every
// triangle of a glow, a spark or a goose of the flock), where this blends the rows of the triangle
// straight into `surface`, the renderer's own. Pairs of triangles that SDL takes for a rectangle
// still go to SDL as the rectangle it makes of them.
//
// Returns false, having drawn nothing, when it cannot promise SDL's bytes: vertices of different
// colours or far outside any window, a scaled or offset view, a clip, another blend mode or
// another pixel layout. The caller then hands the list to SDL_RenderGeometry.
bool fill_triangles_like_sdl(SDL_Renderer* renderer, SDL_Surface* surface,
                             const SDL_Vertex* vertices, int count);

}  // namespace tarvolin
