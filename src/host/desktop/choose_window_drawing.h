#pragma once

#include <SDL.h>

#include <memory>

#include "host/shared/window_drawing.h"

namespace tarvolin {

// How the game draws in its window. Normally SDL's accelerated renderer with vsync. But when the
// only GL or Direct3D there is renders on the CPU (Mesa's llvmpipe or softpipe, Windows' basic
// display driver: a machine or virtual machine without a working GPU driver), the pixman canvas
// painting straight into the window's surface costs a fraction of the CPU for the same frames
// (bench/frame_cost measures both), so that is used instead, and also when nothing accelerated
// opens; but not where the window has more pixels than units (a scaled Windows desktop), which
// the window's surface does not cover: there the renderer draws all of them. A renderer named in
// SDL's own hint (SDL_RENDER_DRIVER) is left as asked. SDL's software renderer is the last
// resort, for window surfaces pixman cannot paint into; null when nothing opens at all.
std::unique_ptr<WindowDrawing> open_window_drawing(SDL_Window* window);

// Whether SDL's Direct3D 9 renderer (Windows' default) draws on a display adapter without a GPU:
// Windows' basic display driver, or Wine's Direct3D over a GL that renders on the CPU.
bool draws_with_cpu_direct3d(SDL_Renderer* renderer);

// The pixman canvas painting into the window's surface; null when SDL gives the window no surface
// whose pixels pixman can paint into.
std::unique_ptr<WindowDrawing> surface_drawing(SDL_Window* window);

}  // namespace tarvolin
