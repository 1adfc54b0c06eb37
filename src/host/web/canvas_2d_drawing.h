#pragma once

#include <memory>

#include "host/shared/window_drawing.h"

namespace tarvolin {

// The pixman canvas painting the game's frames into memory, each finished frame put on the page's
// canvas through the browser's 2D canvas (putImageData), with no WebGL at all: for browsers that
// offer no WebGL, or only WebGL that rasterises on the CPU, where one copy of the frame costs the
// browser less than uploading it as a WebGL texture. Frames of `width` by `height` pixels; null
// when the browser gives the canvas no 2D context (it already has another kind, or the browser
// allows none).
std::unique_ptr<WindowDrawing> open_canvas_2d_drawing(int width, int height);

}  // namespace tarvolin
