#include "host/shared/host_session.h"

#include <chrono>
#include <cstdio>
#include <utility>

#include "host/shared/input_pump.h"

namespace tarvolin {

HostSession::HostSession(WindowPtr window, std::unique_ptr<WindowDrawing> drawing,
                         FrameRoutine& routine)
    : window_(std::move(window)),
      drawing_(std::move(drawing)),
      routine_(routine),
      pointer_(follow_pointer(window_.get())),
      ticks_per_second_(static_cast<double>(SDL_GetPerformanceFrequency())) {}

HostSession::~HostSession() = default;

void HostSession::start() {
    read_pointer(*pointer_, input_);
    routine_.start(*this);
    frame_began_ = SDL_GetPerformanceCounter();
}

bool HostSession::frame() {
    if (!take_news(pump_events(input_))) {
        return false;
    }
    read_pointer(*pointer_, input_);
    const Uint64 now = SDL_GetPerformanceCounter();
    frame_time_ = static_cast<float>(static_cast<double>(now - frame_began_) / ticks_per_second_);
    frame_began_ = now;

    drawing_->prepare_frame();
    routine_.frame(*this);
    drawing_->show_frame();
    return !close_requested_;
}

bool HostSession::wait_for_event(int milliseconds) {
    SDL_Event event;
    PumpResult found;
    if (SDL_WaitEventTimeout(&event, milliseconds) != 0) {
        apply_event(event, input_, found);
    }
    return take_news(found);
}

void HostSession::finish() {
    routine_.stop(*this);
    drawing_->release_all_textures();
    drawing_.reset();
    window_.reset();
}

double HostSession::seconds_since_frame_began() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - frame_began_) / ticks_per_second_;
}

bool HostSession::take_news(const PumpResult& found) {
    // The place for what happens to the window itself (focus, size, display), as the loop needs
    // to hear of it.
    if (found.toggle_fullscreen) {
        // Borderless over the whole of the display the window is on, at the desktop's own mode:
        // no change of video mode, so going in and out is quick. The drawing fits the picture
        // to whatever size the window has from the next frame on.
        const Uint32 flags = SDL_GetWindowFlags(window_.get());
        const bool full = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    return !found.quit;
}

void HostSession::set_window_shown(bool shown) {
    window_shown_ = shown;
    if (audio_) {
        audio_->set_window_shown(shown);
    }
}

AudioOutput* HostSession::audio() {
    if (!audio_opened_) {
        audio_opened_ = true;
        audio_ = SdlAudio::open();
        set_window_shown(window_shown_);
    }
    return audio_.get();
}

double HostSession::wall_clock() const {
    const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(since_epoch).count();
}

void HostSession::set_cursor_visible(bool visible) {
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void HostSession::print_error(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

void report_sdl_failure(const char* what) {
    std::fprintf(stderr, "error: %s: %s\n", what, SDL_GetError());
}

}  // namespace tarvolin
