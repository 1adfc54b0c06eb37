#include "host/desktop/frame_pacing.h"

namespace tarvolin {

double refresh_period(SDL_Window* window) {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        return 1.0 / mode.refresh_rate;
    }
    return 1.0 / 60.0;
}

FramePacing::FramePacing(SDL_Window* window, bool shown_at_vsync)
    : shown_at_vsync_(shown_at_vsync),
      period_(refresh_period(window)),
      ticks_per_second_(static_cast<double>(SDL_GetPerformanceFrequency())),
      period_ticks_(static_cast<Uint64>(period_ * ticks_per_second_)) {}

void FramePacing::after_frame(double seconds_spent) {
    if (shown_at_vsync_) {
        // A frame shown in under half a refresh was not held back: the driver ignores vsync, so
        // the rest of the refresh is slept here instead of spinning a core.
        if (seconds_spent < period_ * 0.5) {
            SDL_Delay(static_cast<Uint32>((period_ - seconds_spent) * 1000.0));
        }
        return;
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    // The first frame, or one more than a refresh late: the beat starts again from now.
    next_ =
        (next_ == 0 || now > next_ + period_ticks_) ? now + period_ticks_ : next_ + period_ticks_;
    if (now < next_) {
        const double ms = static_cast<double>(next_ - now) * 1000.0 / ticks_per_second_;
        SDL_Delay(static_cast<Uint32>(ms));
    }
}

}  // namespace tarvolin
