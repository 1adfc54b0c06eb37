#pragma once

#include <SDL.h>

#include "common/frame_input.h"
#include "host/shared/game_pads.h"

namespace tarvolin {

// Every device's events become the player's intents here (FrameInput): the mouse's left button
// and a pad's south button click; P, Space and Start pause; M, Back and north mute; a window
// that loses the focus, is minimised or hidden, or a pad pulled out, calls the player away.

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
// into `input`, opening and closing pads as they come and go. Only a key's first press counts
// (not its auto-repeat).
PumpResult pump_events(FrameInput& input, GamePads& pads);

// Folds one event into this frame's input, the pads, or what happened to the window.
void apply_event(const SDL_Event& event, FrameInput& input, GamePads& pads, PumpResult& found);

// A key's first press (not its auto-repeat).
void apply_key(SDL_Keycode key, FrameInput& input);

// Something that happened to the window (SDL_WINDOWEVENT_...).
void apply_window_event(Uint8 what, FrameInput& input);

// The pointer in window pixels, also while it is outside the window (y < 0 above it), where the
// video driver can tell; otherwise the last position SDL saw inside the window.
void read_mouse(SDL_Window* window, bool global_mouse, FrameInput& input);

// Whether this video driver reports the pointer outside our window.
bool driver_has_global_mouse();

}  // namespace tarvolin
