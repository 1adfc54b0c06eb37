#pragma once

#include <SDL.h>

#include <memory>

#include "platform/sdl/window_platform.h"

namespace tarvolin {

// How the page paints its canvas. With a GPU behind WebGL the game draws straight into WebGL.
// When WebGL itself rasterises on the CPU (Chromium's SwiftShader, Mesa's llvmpipe) the game
// draws with SDL's software renderer into memory instead, and each frame goes to WebGL as one
// picture: there every blended pixel of WebGL costs the browser's GPU process several times what
// the software renderer spends on it, while one opaque copy of the whole frame is cheap, and the
// two run side by side in the page's thread and the GPU process. The pixels are the software
// renderer's, as on a desktop without a GPU and in the game's screenshots.
struct PageRenderer {
    struct SurfaceDeleter {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    struct TextureDeleter {
        void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    };

    // Members are destroyed from the last up: the painter and its frame before what shows them.
    std::unique_ptr<SDL_Renderer, RendererDeleter> screen;  // WebGL on the canvas
    std::unique_ptr<SDL_Texture, TextureDeleter> shown_frame;
    std::unique_ptr<SDL_Surface, SurfaceDeleter> frame;
    std::unique_ptr<SDL_Renderer, RendererDeleter> painter;  // software, into `frame`

    // What the game draws with, and the surface it paints into when that is in memory.
    SDL_Renderer* game_renderer() const { return painter ? painter.get() : screen.get(); }
    SDL_Surface* game_frame() const { return frame.get(); }
};

// Opens the canvas's WebGL renderer and, when WebGL runs on the CPU, the frame in memory. When
// WebGL does not open, SDL's error says why and `screen` is null.
PageRenderer open_page_renderer(SDL_Window* window);

// Shows the frame the game has drawn and ends it.
void show_page_frame(PageRenderer& renderer);

}  // namespace tarvolin
