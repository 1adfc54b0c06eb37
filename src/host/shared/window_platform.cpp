/*
 * Carries out the game's platform calls with SDL and the standard library, keeping the latest
 * input and the window's shown state between calls.
 */
#include "host/shared/window_platform.h"

#include <chrono>
#include <cstdio>

#include "host/shared/input_pump.h"

namespace tarvolin {

WindowPlatform::WindowPlatform(SDL_Window* window, WindowDrawing& drawing)
    : window_(window), drawing_(drawing), global_mouse_(driver_has_global_mouse()) {}

AudioOutput* WindowPlatform::audio() {
    // The flag records the attempt, not its success: a failed open leaves audio_ null and is not
    // repeated on later calls.
    if (!audio_opened_) {
        audio_opened_ = true;
        audio_ = SdlAudio::open();
        // The window may have been hidden before the device existed, so the remembered state is
        // passed on now.
        set_window_shown(window_shown_);
    }
    return audio_.get();
}

void WindowPlatform::set_window_shown(bool shown) {
    window_shown_ = shown;
    if (audio_) {
        audio_->set_window_shown(shown);
    }
}

double WindowPlatform::wall_clock() const {
    const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(since_epoch).count();
}

void WindowPlatform::set_cursor_visible(bool visible) {
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void WindowPlatform::print_error(std::string_view text) {
    // Written by length, as a string_view need not end in a null byte.
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

void WindowPlatform::read_pointer() {
    read_mouse(window_, global_mouse_, input_);
}

void report_sdl_failure(const char* what) {
    std::fprintf(stderr, "error: %s: %s\n", what, SDL_GetError());
}

}  // namespace tarvolin
