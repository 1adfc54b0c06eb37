#pragma once

#include <SDL.h>

#include <functional>

#include "host/shared/window_platform.h"
#include "platform/platform.h"

namespace tarvolin {

// One displayed frame, the same on the desktop and in a page: this frame's events read into the
// input, the pointer taken, the time since the last frame measured, the routine's frame drawn and
// shown. The desktop runs it in a loop of its own, the page from the browser's frame callback.
class FrameStep {
public:
    // Sets the frame's pointer position in the input; the desktop asks SDL, a page its pointer.
    using ReadPointer = std::function<void(WindowPlatform&)>;

    FrameStep(WindowPlatform& platform, FrameRoutine& routine, ReadPointer read_pointer);

    // Reads the pointer and starts the routine; the first frame's time counts from here.
    void start();
    // False once the window has closed, by the player or by the routine: the frames end then.
    bool run();
    // Stops the routine and frees every texture, before the window goes.
    void finish();

    // Seconds since the last frame began, for pacing a loop that vsync does not hold back.
    double seconds_since_frame_began() const;

private:
    WindowPlatform& platform_;
    FrameRoutine& routine_;
    ReadPointer read_pointer_;
    double ticks_per_second_;
    Uint64 previous_ = 0;
};

}  // namespace tarvolin
