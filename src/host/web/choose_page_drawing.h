#pragma once

#include <SDL.h>

#include <memory>

#include "host/shared/window_drawing.h"

namespace tarvolin {

// How the page draws, chosen once at start. Where WebGL runs on a GPU, the game draws straight
// into WebGL with SDL's accelerated renderer. Where the browser offers no WebGL, or only WebGL
// that rasterises on the CPU (Chromium's SwiftShader, Mesa's llvmpipe), the pixman canvas paints
// into memory and each frame goes to a 2D canvas, and SDL makes no GL context: on the CPU every
// pixel WebGL blends costs the browser several times what pixman spends on it, and even one
// upload of the frame as a texture costs more than putting it on a 2D canvas. The canvas's
// `data-drawing` says which ("webgl" or "2d"). Null when the page cannot draw at all: the page
// then says so in words, and SDL's error says why.
std::unique_ptr<WindowDrawing> open_page_drawing(SDL_Window* window);

}  // namespace tarvolin
