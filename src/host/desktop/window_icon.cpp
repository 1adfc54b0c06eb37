#include "host/desktop/window_icon.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "picture/png_codec.h"

// Defined by the C source the build generates from the 64-pixel icon (tarvolin_embed_file).
extern "C" {
extern const unsigned char tarvolin_icon_data[];
extern const unsigned long tarvolin_icon_size;
}

namespace tarvolin {

void set_window_icon(SDL_Window* window) {
    const auto icon = decode_png(std::span<const std::uint8_t>(
        tarvolin_icon_data, static_cast<std::size_t>(tarvolin_icon_size)));
    if (!icon) {
        return;
    }
    // SDL only reads the pixels while it copies them into the window's icon.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint8_t*>(icon->pixels.data()), static_cast<int>(icon->width),
            static_cast<int>(icon->height), 32, static_cast<int>(icon->width) * 4,
            SDL_PIXELFORMAT_RGBA32),
        &SDL_FreeSurface);
    if (surface) {
        SDL_SetWindowIcon(window, surface.get());
    }
}

}  // namespace tarvolin
