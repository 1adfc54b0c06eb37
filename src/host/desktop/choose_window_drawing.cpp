#include "host/desktop/choose_window_drawing.h"

#include <string_view>

#include "host/shared/cpu_gl_renderer.h"

namespace tarvolin {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER, without pulling in GL's headers

// What the current GL context says its renderer is, or null when there is no GL context.
const char* current_gl_renderer_name() {
    if (SDL_GL_GetCurrentContext() == nullptr) {
        return nullptr;
    }
    using GetString = const unsigned char* (*)(unsigned);
    const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    return get_string != nullptr ? reinterpret_cast<const char*>(get_string(kGlRenderer)) : nullptr;
}

bool draws_with_cpu_gl(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr ||
        !std::string_view(info.name).starts_with("opengl")) {
        return false;
    }
    return is_cpu_gl_renderer(current_gl_renderer_name());
}

// SDL's software renderer, with vsync kept by SDL's own timing, since the window system gives it
// none. Opened by its index, because asked for by flags SDL would not find it with vsync.
SDL_Renderer* open_software_renderer(SDL_Window* window) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name != nullptr &&
            std::string_view(info.name) == "software") {
            // A driver opened by index would otherwise queue nothing: every call drawn at once.
            SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
            if (SDL_Renderer* renderer = SDL_CreateRenderer(window, i, SDL_RENDERER_PRESENTVSYNC)) {
                return renderer;
            }
        }
    }
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// Whether the window's surface covers every pixel of the window. SDL 2 makes the surface as many
// pixels as the window has units, and where Windows scales the desktop (125 % and up on most
// laptops) the window has more pixels than that: a picture painted there fills a corner, and
// SDL's software renderer, which paints into the same surface, does no better.
bool surface_covers_window(SDL_Window* window) {
    int units_wide = 0, units_high = 0, pixels_wide = 0, pixels_high = 0;
    SDL_GetWindowSize(window, &units_wide, &units_high);
    SDL_GetWindowSizeInPixels(window, &pixels_wide, &pixels_high);
    return pixels_wide == units_wide && pixels_high == units_high;
}

}  // namespace

std::unique_ptr<WindowDrawing> open_window_drawing(SDL_Window* window) {
    // The window's surface is then shown with the window system's own image copy instead of
    // being uploaded to GL as a texture, which on a CPU GL costs more than drawing.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const bool driver_named = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer != nullptr &&
        (driver_named || !(draws_with_cpu_gl(renderer) || draws_with_cpu_direct3d(renderer)) ||
         !surface_covers_window(window))) {
        return renderer_drawing(renderer);
    }
    if (renderer != nullptr) {
        SDL_DestroyRenderer(renderer);
    }
    // Quietly: the game promises at most one line on standard error, about its art.
    if (auto drawing = surface_drawing(window)) {
        return drawing;
    }
    if (SDL_Renderer* software = open_software_renderer(window)) {
        return renderer_drawing(software);
    }
    return nullptr;
}

}  // namespace tarvolin
