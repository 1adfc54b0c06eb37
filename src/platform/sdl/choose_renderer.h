#pragma once

#include <SDL.h>

namespace tarvolin {

// The renderer the game draws with in its window. Normally SDL's accelerated one with vsync. But
// when the only GL there is renders on the CPU (Mesa's llvmpipe or softpipe: a machine or virtual
// machine without a working GPU driver), SDL's own software renderer painting straight into the
// window costs a third of the CPU for the same frames (bench/frame_cost measures both), so that is
// used instead. A renderer named in SDL's own hint (SDL_RENDER_DRIVER) is left as asked. Falls
// back to the software renderer when nothing accelerated opens; null when nothing opens at all.
SDL_Renderer* open_game_renderer(SDL_Window* window);

// Whether the name GL gives for its renderer is one of the rasterisers that run on the CPU (in a
// browser: the renderer behind WebGL, such as Chromium's SwiftShader).
bool is_cpu_gl_renderer(const char* gl_renderer_name);

}  // namespace tarvolin
