/*
 * Ties SDL's destroy calls to `std::unique_ptr`, which skips the deleter when it holds null.
 */
#pragma once

#include <SDL.h>

#include <memory>

namespace tarvolin {

// Owning pointers for what SDL makes, each freed by SDL's own call.
struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
// Destroying a renderer also frees its textures, so a texture's owner has to let go before the
// renderer's owner does.
struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, RendererDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace tarvolin
