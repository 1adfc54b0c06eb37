#include <SDL.h>

#include <cstdio>
#include <memory>
#include <string_view>
#include <utility>

#include "host/desktop/choose_window_drawing.h"
#include "host/desktop/frame_pacing.h"
#include "host/desktop/window_icon.h"
#include "host/shared/host_session.h"

namespace tarvolin {

namespace {

// While minimised or hidden nothing is drawn; the loop sleeps in the event queue this long at most.
constexpr int kHiddenWaitMs = 100;

struct SdlSession {
    bool started = false;
    ~SdlSession() {
        if (started) {
            SDL_Quit();
        }
    }
};

// When the display cannot be reached, SDL may fall back to a driver that only draws into memory;
// the game would then run on without anyone able to see or close it. Unless someone asked for such
// a driver on purpose, that counts as not being able to open the window.
bool fell_back_to_headless_driver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) {
        return true;
    }
    const std::string_view name(driver);
    const bool headless = name == "offscreen" || name == "dummy" || name == "evdev";
    return headless && SDL_getenv("SDL_VIDEODRIVER") == nullptr;
}

bool window_is_hidden(SDL_Window* window) {
    return (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

}  // namespace

// The desktop's run_window (the page's is in web/run_window.cpp): a loop of its own, paced to the
// display.
int run_window(const WindowConfig& config, FrameRoutine& routine) {
    // The click that brings the window to the front is the player's click: on the title it
    // takes off. SDL's X11 driver otherwise drops a press handled within 10 ms of the focus: the
    // click that gave the focus, or any click that waited in the queue with it behind a slow frame.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // On Windows the window is 1024x640 in the desktop's own units and drawn at the monitor's
    // real pixels (150 % scaling: 1536x960), rather than painted small and stretched by Windows;
    // the manifest declares the same. Other systems ignore these.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_SCALING, "1");
    SdlSession session;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        report_sdl_failure("cannot start SDL video");
        return 1;
    }
    session.started = true;
    if (fell_back_to_headless_driver()) {
        std::fprintf(stderr, "error: cannot open the window: no display (SDL video driver %s)\n",
                     SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none");
        return 1;
    }

    // Made hidden and shown once it can draw: opening a GL renderer makes SDL replace the
    // window with a new one, and a shown window would appear, vanish and appear again.
    // High density: where the display has more pixels than the desktop's units (a scaled Wayland
    // or macOS desktop, Windows with the hints above), the drawing gets all of them.
    const Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI |
                         (config.resizable ? SDL_WINDOW_RESIZABLE : 0);
    WindowPtr window(SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                      SDL_WINDOWPOS_CENTERED, config.width, config.height, flags));
    if (!window) {
        report_sdl_failure("cannot open the window");
        return 1;
    }
    set_window_icon(window.get());
    std::unique_ptr<WindowDrawing> drawing = open_window_drawing(window.get());
    if (!drawing) {
        report_sdl_failure("cannot make a renderer");
        return 1;
    }
    SDL_ShowWindow(window.get());
    HostSession host(std::move(window), std::move(drawing), routine);
    FramePacing pacing(host.window(), host.shown_at_vsync());

    host.start();
    while (true) {
        const bool hidden = window_is_hidden(host.window());
        host.set_window_shown(!hidden);
        if (hidden) {
            // Minimised: sleep in the event queue instead of drawing frames nobody sees.
            if (!host.wait_for_event(kHiddenWaitMs)) {
                break;
            }
            continue;
        }
        if (!host.frame()) {
            break;
        }
        pacing.after_frame(host.seconds_since_frame_began());
    }
    host.finish();
    return 0;
}

}  // namespace tarvolin
