#include "platform/web/page_renderer.h"

#include <GLES2/gl2.h>
#include <emscripten/html5.h>

#include "platform/sdl/choose_renderer.h"

namespace tarvolin {

namespace {

// The name of the rasteriser behind WebGL. Browsers give it only through this extension, which
// emcc's GL layer leaves disabled; null when the browser does not tell.
const char* webgl_renderer_name() {
    constexpr GLenum kUnmaskedRenderer = 0x9246;  // UNMASKED_RENDERER_WEBGL
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_get_current_context();
    if (context == 0 || !emscripten_webgl_enable_extension(context, "WEBGL_debug_renderer_info")) {
        return nullptr;
    }
    return reinterpret_cast<const char*>(glGetString(kUnmaskedRenderer));
}

// The software renderer painting into a frame of the window's size, shown through `screen`.
bool open_painter(SDL_Window* window, PageRenderer& renderer) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    // ARGB8888, as in the game's screenshots: SDL's software blending is fastest on it.
    renderer.frame.reset(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!renderer.frame) {
        return false;
    }
    renderer.shown_frame.reset(SDL_CreateTexture(renderer.screen.get(), SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_STREAMING, width, height));
    if (!renderer.shown_frame) {
        return false;
    }
    // Every pixel replaces the last frame's as it is, copied one to one.
    SDL_SetTextureBlendMode(renderer.shown_frame.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(renderer.shown_frame.get(), SDL_ScaleModeNearest);
    renderer.painter.reset(SDL_CreateSoftwareRenderer(renderer.frame.get()));
    return renderer.painter != nullptr;
}

}  // namespace

PageRenderer open_page_renderer(SDL_Window* window) {
    PageRenderer renderer;
    // The game paints in two dimensions; WebGL need not keep a depth buffer for it.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    renderer.screen.reset(
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!renderer.screen) {
        return renderer;
    }
    if (is_cpu_gl_renderer(webgl_renderer_name()) && !open_painter(window, renderer)) {
        // Then the game draws straight into WebGL after all, only slower.
        renderer.painter.reset();
        renderer.frame.reset();
        renderer.shown_frame.reset();
    }
    return renderer;
}

void show_page_frame(PageRenderer& renderer) {
    if (renderer.painter) {
        SDL_RenderFlush(renderer.painter.get());
        SDL_Surface& frame = *renderer.frame;
        SDL_UpdateTexture(renderer.shown_frame.get(), nullptr, frame.pixels, frame.pitch);
        SDL_RenderCopy(renderer.screen.get(), renderer.shown_frame.get(), nullptr, nullptr);
    }
    SDL_RenderPresent(renderer.screen.get());
}

}  // namespace tarvolin
