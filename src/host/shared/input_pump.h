#pragma once

#include <SDL.h>

#include "platform/platform.h"

namespace tarvolin {

// What one pass over the event queue found besides the player's input.
struct PumpResult {
    bool quit = false;
};

// Starts a new frame's input: clears the presses of the last frame, then reads every queued event
// into `input`. Only a key's first press counts (not its auto-repeat).
PumpResult pump_events(FrameInput& input);

// Folds one event into this frame's input; gives true when it asks the program to end.
bool apply_event(const SDL_Event& event, FrameInput& input);

// The pointer in window pixels, also while it is outside the window (y < 0 above it), where the
// video driver can tell; otherwise the last position SDL saw inside the window.
void read_mouse(SDL_Window* window, bool global_mouse, FrameInput& input);

// Whether this video driver reports the pointer outside our window.
bool driver_has_global_mouse();

}  // namespace tarvolin
