#pragma once

#include <SDL.h>

#include <memory>

#include "platform/sdl/window_drawing.h"

namespace tarvolin {

// How the page paints its canvas. With a GPU behind WebGL the game's Canvas paints with SDL's
// renderer straight into WebGL (SdlPainter). When WebGL itself rasterises on the CPU (Chromium's
// SwiftShader, Mesa's llvmpipe) the Canvas paints with pixman into a frame in memory instead, as
// a desktop window without a GPU does, and each frame goes to WebGL as one picture: there every
// blended pixel of WebGL costs the browser's GPU process several times what pixman spends on it,
// while one opaque copy of the whole frame is cheap, and the two run side by side in the page's
// thread and the GPU process. Null when WebGL does not open; SDL's error says why.
std::unique_ptr<WindowDrawing> open_page_drawing(SDL_Window* window);

}  // namespace tarvolin
