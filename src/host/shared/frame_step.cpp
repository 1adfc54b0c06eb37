/*
 * Drives a borrowed platform and routine through their frames: start once, run until it returns
 * false, then finish.
 */
#include "host/shared/frame_step.h"

#include <utility>

#include "host/shared/input_pump.h"

namespace tarvolin {

FrameStep::FrameStep(WindowPlatform& platform, FrameRoutine& routine, ReadPointer read_pointer)
    : platform_(platform),
      routine_(routine),
      read_pointer_(std::move(read_pointer)),
      ticks_per_second_(static_cast<double>(SDL_GetPerformanceFrequency())) {}

void FrameStep::start() {
    read_pointer_(platform_);
    routine_.start(platform_);
    // Taken after the routine has started, so the time that took is not counted in the first
    // frame.
    previous_ = SDL_GetPerformanceCounter();
}

bool FrameStep::run() {
    if (pump_events(platform_.mutable_input()).quit) {
        return false;
    }
    read_pointer_(platform_);
    const Uint64 now = SDL_GetPerformanceCounter();
    platform_.set_frame_time(
        static_cast<float>(static_cast<double>(now - previous_) / ticks_per_second_));
    previous_ = now;

    platform_.drawing().prepare_frame();
    routine_.frame(platform_);
    platform_.drawing().show_frame();
    // When the routine asks to close, its last frame is still shown; a quit event returns before
    // any drawing.
    return !platform_.close_requested();
}

void FrameStep::finish() {
    // The routine stops first, while its textures still exist.
    routine_.stop(platform_);
    platform_.drawing().release_all_textures();
}

double FrameStep::seconds_since_frame_began() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - previous_) / ticks_per_second_;
}

}  // namespace tarvolin
