#pragma once

#include <SDL.h>

#include <memory>

#include "drawing/canvas.h"
#include "drawing/texture.h"

namespace tarvolin {

// How a window's frames are painted and shown: by SDL's accelerated renderer where a GPU drives
// GL, or by the pixman canvas straight into the window's surface where GL itself runs on the CPU.
class WindowDrawing {
public:
    virtual ~WindowDrawing() = default;
    virtual Canvas& canvas() = 0;
    virtual TextureStore& textures() = 0;
    // Readies the next frame's drawing (the window's surface may have changed with its size).
    virtual void prepare_frame() = 0;
    // Shows the frame drawn since prepare_frame.
    virtual void show_frame() = 0;
    // Frees every texture now; handles still held afterwards release nothing.
    virtual void release_all_textures() = 0;
    // Whether showing a frame waits for the display's refresh (vsync); the frame loop paces the
    // frames of a drawing that does not.
    virtual bool shown_at_vsync() const { return true; }
};

// The game's own canvas on a renderer SDL opened for the window, which it takes over.
std::unique_ptr<WindowDrawing> renderer_drawing(SDL_Renderer* renderer);

}  // namespace tarvolin
