#pragma once

#include <SDL.h>

namespace tarvolin {

// Seconds one refresh of the window's display lasts (a 60 Hz refresh when SDL cannot tell).
double refresh_period(SDL_Window* window);

// The one owner of frame pacing on the desktop. A renderer with vsync holds each frame back
// itself; a window's surface is shown at once, and some drivers ignore vsync (a virtual display).
// Frames that nothing holds back are released on a steady beat of the display's refresh instead,
// as vsync would, so a frame that comes early waits for its turn and one that comes late does not
// make the next one late too.
class FramePacing {
public:
    FramePacing(SDL_Window* window, bool shown_at_vsync);

    // Called once a frame has been shown, `seconds_spent` after it began.
    void after_frame(double seconds_spent);

private:
    bool shown_at_vsync_;
    double period_;
    double ticks_per_second_;
    Uint64 period_ticks_;
    Uint64 next_ = 0;
};

}  // namespace tarvolin
