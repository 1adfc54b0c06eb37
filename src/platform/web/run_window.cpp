#include <SDL.h>
#include <emscripten.h>

#include <memory>
#include <optional>

#include "platform/sdl/input_pump.h"
#include "platform/sdl/window_platform.h"
#include "platform/web/page_pointer.h"
#include "platform/web/page_renderer.h"
#include "platform/window.h"

namespace tarvolin {

namespace {

// Everything the browser's frame callback needs. The page owns it from the first frame on: the
// browser calls back into it until the page goes away.
struct PageLoop {
    std::unique_ptr<SDL_Window, WindowDeleter> window;
    std::optional<PageRenderer> renderer;
    std::unique_ptr<WindowPlatform> platform;
    FrameRoutine* routine = nullptr;
    PagePointer pointer;
    double ticks_per_second = 1;
    Uint64 previous = 0;
};

void close_page_loop(PageLoop& loop) {
    emscripten_cancel_main_loop();
    loop.routine->stop(*loop.platform);
    loop.platform->sdl_canvas().release_all_textures();
    loop.platform.reset();
    loop.renderer.reset();
    loop.window.reset();
    SDL_Quit();
}

// One displayed frame, called by the browser when it is about to paint the page.
void run_page_frame(void* data) {
    PageLoop& loop = *static_cast<PageLoop*>(data);
    WindowPlatform& platform = *loop.platform;
    if (pump_events(platform.mutable_input()).quit) {
        close_page_loop(loop);
        return;
    }
    take_page_pointer(loop.pointer, platform.mutable_input());
    const Uint64 now = SDL_GetPerformanceCounter();
    platform.set_frame_time(
        static_cast<float>(static_cast<double>(now - loop.previous) / loop.ticks_per_second));
    loop.previous = now;

    loop.routine->frame(platform);
    platform.sdl_canvas().finish_frame();
    show_page_frame(*loop.renderer);
    if (platform.close_requested()) {
        close_page_loop(loop);
    }
}

}  // namespace

int run_window(const WindowConfig& config, FrameRoutine& routine) {
    // The page hears every finger itself, also off the canvas; SDL's clicks made from the fingers
    // on the canvas would count each tap twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        report_sdl_failure("cannot start SDL video");
        return 1;
    }
    // Freed never: the browser keeps calling the loop after this function has given up its stack.
    auto* loop = new PageLoop;
    loop->routine = &routine;
    // The page's canvas is the window; the page, not the player, decides its place and size.
    const Uint32 flags = config.resizable ? SDL_WINDOW_RESIZABLE : 0;
    loop->window.reset(SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_UNDEFINED,
                                        SDL_WINDOWPOS_UNDEFINED, config.width, config.height,
                                        flags));
    if (!loop->window) {
        report_sdl_failure("cannot open the window");
        return 1;
    }
    loop->renderer.emplace(open_page_renderer(loop->window.get()));
    if (!loop->renderer->screen) {
        report_sdl_failure("cannot make a renderer");
        return 1;
    }
    loop->platform = std::make_unique<WindowPlatform>(
        loop->window.get(), loop->renderer->game_renderer(), loop->renderer->game_frame());
    follow_page_pointer(loop->pointer);
    loop->ticks_per_second = static_cast<double>(SDL_GetPerformanceFrequency());

    routine.start(*loop->platform);
    loop->previous = SDL_GetPerformanceCounter();
    // A frame rate of 0 lets the browser call at its own painting rate (requestAnimationFrame),
    // which also stops while the page is hidden. The last argument ends this function here, with
    // its caller's stack left in place, so the routine stays alive for the callbacks.
    emscripten_set_main_loop_arg(run_page_frame, loop, 0, true);
    return 0;
}

}  // namespace tarvolin
