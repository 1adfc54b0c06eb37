#pragma once

#include <SDL.h>

#include "platform/platform.h"

namespace tarvolin {

// What one pass over the event queue found besides the player's input: what happened to the
// window, which the host session acts on.
struct PumpResult {
    bool quit = false;  // the window was closed
    // F11 or Alt+Enter: fill the screen, or give the window back.
    bool toggle_fullscreen = false;
};

// Forgets the presses of the last frame; the pointer's height stays.
void clear_presses(FrameInput& input);

// Starts a new frame's input: clears the presses of the last frame, then reads every queued event
// into `input`. Only a key's first press counts (not its auto-repeat).
PumpResult pump_events(FrameInput& input);

// Folds one event into this frame's input, or into what happened to the window.
void apply_event(const SDL_Event& event, FrameInput& input, PumpResult& found);

// The pointer in window pixels, also while it is outside the window (y < 0 above it), where the
// video driver can tell; otherwise the last position SDL saw inside the window.
void read_mouse(SDL_Window* window, bool global_mouse, FrameInput& input);

// Whether this video driver reports the pointer outside our window.
bool driver_has_global_mouse();

}  // namespace tarvolin
