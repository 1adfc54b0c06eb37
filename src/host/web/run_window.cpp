#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>
#include <utility>

#include "host/shared/host_session.h"
#include "host/web/choose_page_drawing.h"
#include "platform/platform.h"

// From sdl_audio_library.js: does nothing, but brings in the JavaScript SDL's audio calls.
extern "C" void tarvolin_web_audio_needs();

namespace tarvolin {

namespace {

// The session itself stays: the page's listeners write into its pointer for as long as the page
// lives.
void close_page(HostSession* host) {
    emscripten_cancel_main_loop();
    host->finish();
    SDL_Quit();
}

// One displayed frame, called by the browser when it is about to paint the page.
void run_page_frame(void* data) {
    auto* host = static_cast<HostSession*>(data);
    if (!host->frame()) {
        close_page(host);
    }
}

// A hidden tab draws nothing (the browser stops the frame callbacks) and plays nothing: the sound
// device's own callbacks go on, so they are told. The player, who has gone, is called away in the
// first frame after the page shows again.
EM_BOOL on_visibility_change(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
    static_cast<HostSession*>(data)->set_window_shown(event->hidden == 0);
    return EM_FALSE;
}

}  // namespace

// The page's run_window (the desktop's is in desktop/run_window.cpp): the browser's frame callback
// runs the frames.
int run_window(const WindowConfig& config, FrameRoutine& routine) {
    // The page hears every finger itself, also off the canvas; SDL's clicks made from the fingers
    // on the canvas would count each tap twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        report_sdl_failure("cannot start SDL video");
        return 1;
    }
    tarvolin_web_audio_needs();
    // The page's canvas is the window; the page, not the player, decides its place and size.
    const Uint32 flags = config.resizable ? SDL_WINDOW_RESIZABLE : 0;
    WindowPtr window(SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_UNDEFINED,
                                      SDL_WINDOWPOS_UNDEFINED, config.width, config.height, flags));
    if (!window) {
        report_sdl_failure("cannot open the window");
        return 1;
    }
    std::unique_ptr<WindowDrawing> drawing = open_page_drawing(window.get());
    if (!drawing) {
        report_sdl_failure("cannot draw the page");
        return 1;
    }
    // Freed never: the browser keeps calling the frames after this function has given up its stack.
    auto* host = new HostSession(std::move(window), std::move(drawing), routine);
    // The page's own listener is the one place that hears the page hidden. SDL's listener, which
    // would say it again with its window events, goes.
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    emscripten_set_visibilitychange_callback(host, EM_FALSE, on_visibility_change);

    host->start();
    // A frame rate of 0 lets the browser call at its own painting rate (requestAnimationFrame),
    // which also stops while the page is hidden. The last argument ends this function here, with
    // its caller's stack left in place, so the routine stays alive for the callbacks.
    emscripten_set_main_loop_arg(run_page_frame, host, 0, true);
    return 0;
}

}  // namespace tarvolin
