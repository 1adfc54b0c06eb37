#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>
#include <optional>

#include "host/shared/frame_step.h"
#include "host/shared/window_platform.h"
#include "host/web/choose_page_drawing.h"
#include "host/web/page_pointer.h"
#include "platform/platform.h"

// From sdl_audio_library.js: does nothing, but brings in the JavaScript SDL's audio calls.
extern "C" void tarvolin_web_audio_needs();

namespace tarvolin {

namespace {

// Everything the browser's frame callback needs. The page owns it from the first frame on: the
// browser calls back into it until the page goes away.
struct PageLoop {
    std::unique_ptr<SDL_Window, WindowDeleter> window;
    std::unique_ptr<WindowDrawing> drawing;
    std::unique_ptr<WindowPlatform> platform;
    std::optional<FrameStep> step;
    PagePointer pointer;
};

void close_page_loop(PageLoop& loop) {
    emscripten_cancel_main_loop();
    loop.step->finish();
    loop.step.reset();
    loop.platform.reset();
    loop.drawing.reset();
    loop.window.reset();
    SDL_Quit();
}

// One displayed frame, called by the browser when it is about to paint the page.
void run_page_frame(void* data) {
    PageLoop& loop = *static_cast<PageLoop*>(data);
    if (!loop.step->run()) {
        close_page_loop(loop);
    }
}

// A hidden tab draws nothing (the browser stops the frame callbacks) and plays nothing: the sound
// device's own callbacks go on, so they are told.
EM_BOOL on_visibility_change(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
    static_cast<PageLoop*>(data)->platform->set_window_shown(event->hidden == 0);
    return EM_FALSE;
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
    tarvolin_web_audio_needs();
    // Freed never: the browser keeps calling the loop after this function has given up its stack.
    auto* loop = new PageLoop;
    // The page's canvas is the window; the page, not the player, decides its place and size.
    const Uint32 flags = config.resizable ? SDL_WINDOW_RESIZABLE : 0;
    loop->window.reset(SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_UNDEFINED,
                                        SDL_WINDOWPOS_UNDEFINED, config.width, config.height,
                                        flags));
    if (!loop->window) {
        report_sdl_failure("cannot open the window");
        return 1;
    }
    loop->drawing = open_page_drawing(loop->window.get());
    if (!loop->drawing) {
        report_sdl_failure("cannot draw the page");
        return 1;
    }
    loop->platform = std::make_unique<WindowPlatform>(loop->window.get(), *loop->drawing);
    follow_page_pointer(loop->pointer);
    PagePointer* pointer = &loop->pointer;
    loop->step.emplace(*loop->platform, routine, [pointer](WindowPlatform& p) {
        take_page_pointer(*pointer, p.mutable_input());
    });
    emscripten_set_visibilitychange_callback(loop, EM_FALSE, on_visibility_change);

    loop->step->start();
    // A frame rate of 0 lets the browser call at its own painting rate (requestAnimationFrame),
    // which also stops while the page is hidden. The last argument ends this function here, with
    // its caller's stack left in place, so the routine stays alive for the callbacks.
    emscripten_set_main_loop_arg(run_page_frame, loop, 0, true);
    return 0;
}

}  // namespace tarvolin
